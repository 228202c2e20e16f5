#pragma once
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// The roots of one loaded scene. The scene owns them; they go when it unloads.
class Scene {
public:
    const std::string& name() const { return _name; }
    const std::string& path() const { return _path; }
    /// Position in the build list; -1 for the persistent scene and for scenes opened by path.
    int buildIndex() const { return _buildIndex; }
    bool isPersistent() const { return _persistent; }
    const std::vector<GameObject*>& roots() const { return _roots; }

private:
    friend class SceneManager;
    friend class Transform;
    friend class GameObject;
    std::string _name;
    std::string _path;
    int _buildIndex = -1;
    bool _persistent = false;
    std::vector<GameObject*> _roots;
};

}  // namespace engine
