#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/NamedFunctions.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

/// An entity of a scene: name, tag, layer, active flag, one Transform and owned
/// components. Created live (Create) or detached (CreateDetached: no hooks run until
/// it is attached to a live scene, which is how scenes and templates are built).
class GameObject final : public Object {
public:
    /// A new live root of the active scene.
    static GameObject* Create(std::string name);
    /// A new object in no scene; it stays inert until parented under a live object or
    /// added as a scene root. Free it with DeleteDetached if it never goes live.
    static GameObject* CreateDetached(std::string name);
    static void DeleteDetached(GameObject* root);

    ~GameObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    /// Its own flag and every ancestor's, and it is in a live scene.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool IsMarkedForDestroy() const { return _marked; }
    /// The scene of its root; null while detached.
    Scene* scene() const;

    Transform& transform() const { return *_transform; }

    /// Adds a component; on an active object its Awake and OnEnable run at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        ComponentType::Note<T>();
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    /// Finds skip components marked for destruction.
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    /// Depth first, parents before children, siblings in order; this object first.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then each ancestor.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// Functions its components offer to data by name (button presses, animation events).
    NamedFunctions& functions() { return _functions; }
    const NamedFunctions& functions() const { return _functions; }

private:
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    template <class T, class F> bool VisitChildren(bool includeInactive, F&& visit) const;
    /// Marks it and tells its components, which answer IsMarkedForDestroy on their own.
    void MarkForDestroy();
    // The finds' walks, out of line: Component.h brings this header in, and a file that
    // starts with Transform.h reads these templates before Transform is complete.
    size_t ChildCount() const;
    GameObject& Child(size_t index) const;
    GameObject* ParentObject() const;

    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _marked = false;
    uint32_t _dispatchKey = 0;  // its place in hierarchy order when the scene last numbered it
    Scene* _scene = nullptr;  // set on roots only
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // [0] is the Transform
    NamedFunctions _functions;
};

// ---- templates ----

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : _components)
        if (!c->_marked)
            if (auto* t = ComponentType::Cast<T>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : _components)
        if (!c->_marked)
            if (auto* t = ComponentType::Cast<T>(c.get())) found.push_back(t);
    return found;
}

template <class T, class F>
bool GameObject::VisitChildren(bool includeInactive, F&& visit) const {
    // Own flags only, walking down: a detached tree under construction is searched too.
    if (_marked || (!includeInactive && !_activeSelf)) return true;
    for (const auto& c : _components)
        if (!c->_marked)
            if (auto* t = ComponentType::Cast<T>(c.get()))
                if (!visit(t)) return false;
    for (size_t i = 0; i < ChildCount(); ++i)
        if (!Child(i).template VisitChildren<T>(includeInactive, visit)) return false;
    return true;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitChildren<T>(includeInactive, [&](T* t) { found = t; return false; });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitChildren<T>(includeInactive, [&](T* t) { found.push_back(t); return true; });
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = go->ParentObject())
        if (T* c = go->template GetComponent<T>()) return c;
    return nullptr;
}

inline Transform& Component::transform() const { return *_transform; }

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
