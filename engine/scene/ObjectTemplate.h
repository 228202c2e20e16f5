#pragma once
#include <string>

namespace engine {

class GameObject;

/// Something that can build a fresh, detached copy of an object tree: a template file,
/// or a test's own recipe. Instantiate attaches what it builds.
class ObjectTemplate {
public:
    virtual ~ObjectTemplate() = default;
    /// A new detached tree, or null after logging why it could not be built.
    virtual GameObject* BuildDetached() const = 0;
    virtual const std::string& name() const = 0;
};

}  // namespace engine
