#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {

class Component;
class GameObject;

/// The one argument a data-bound call may carry: nothing, a number, a string or an object.
struct CallArgument {
    enum class Kind { None, Number, String, Object };
    Kind kind = Kind::None;
    float number = 0.0f;
    std::string text;
    Ref<GameObject> object;
};

using NamedFunction = std::function<void(const CallArgument&)>;

/// Functions that components offer by name, so data (button presses, animation events)
/// can call them. Kept per object; an entry goes with its owner component.
class NamedFunctions {
public:
    void Register(const Component& owner, std::string name, NamedFunction function);
    void Unregister(const Component& owner);
    /// Calls every live, enabled owner's function of that name; false if there is none.
    bool Call(std::string_view name, const CallArgument& argument = {}) const;
    bool Has(std::string_view name) const;

private:
    struct Entry {
        Ref<Component> owner;
        std::string name;
        std::shared_ptr<NamedFunction> function;  // shared: a call keeps it alive without copying it
    };
    std::vector<Entry> _entries;
    mutable int _calling = 0;
};

}  // namespace engine
