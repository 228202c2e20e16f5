#include "engine/scene/GameObject.h"

#include "engine/platform/Log.h"
#include "engine/scene/SceneManager.h"

namespace engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {
    auto transform = std::unique_ptr<Transform>(new Transform());
    transform->_gameObject = this;
    transform->_transform = transform.get();
    transform->_awoken = true;  // a transform has no hooks of its own
    transform->_typeId = ComponentType::StoredId(ComponentType::IdOf(typeid(Transform)));
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Out of the phase lists before anything of the tree is freed: placing and finding
    // list entries reads their objects.
    if (auto* sm = SceneManager::TryInstance())
        for (size_t i = 1; i < _components.size(); ++i)
            if (_components[i]->_listed & (Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate))
                sm->Unlist(*_components[i]);
    // Children are owned by their parent; the tree goes together.
    std::vector<Transform*> children = _transform->_children;
    _transform->_children.clear();
    for (Transform* child : children) {
        child->_parent = nullptr;
        delete &child->gameObject();
    }
}

GameObject* GameObject::Create(std::string name) {
    auto* go = new GameObject(std::move(name));
    SceneManager::Instance().AddRoot(go);
    return go;
}

GameObject* GameObject::CreateDetached(std::string name) { return new GameObject(std::move(name)); }

void GameObject::DeleteDetached(GameObject* root) {
    if (!root) return;
    if (root->scene()) {
        Log::Error("DeleteDetached called on live object '" + root->name() + "'; use Destroy");
        return;
    }
    if (root->_transform->_parent) std::erase(root->_transform->_parent->_children, root->_transform);
    delete root;
}

Scene* GameObject::scene() const { return _transform->root().gameObject()._scene; }

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // The dispatch list holds inactive objects too (each phase skips them), so turning
    // one on or off leaves it as it is; rebuilding it cost a walk of the whole scene.
    if (auto* sm = SceneManager::TryInstance()) sm->RefreshActive(*this);
}

size_t GameObject::ChildCount() const { return _transform->_children.size(); }
GameObject& GameObject::Child(size_t index) const { return _transform->_children[index]->gameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* parent = _transform->_parent;
    return parent ? &parent->gameObject() : nullptr;
}

void GameObject::MarkForDestroy() {
    _marked = true;
    for (const auto& c : _components) c->_objectMarked = true;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->_gameObject = this;
    c->_transform = _transform;
    c->_objectMarked = _marked;
    const uint32_t type = ComponentType::IdOf(typeid(*c));
    c->_typeId = ComponentType::StoredId(type);
    c->_hooks &= ComponentType::DeclaredHooks(type);
    _components.push_back(std::move(component));
    auto* sm = SceneManager::TryInstance();
    if (sm) sm->OnComponentAdded(*c);
    if (_activeInHierarchy && !_marked) {
        c->_awoken = true;
        c->Awake();
        if (_activeInHierarchy && c->_enabled && !c->_enabledInEffect && !c->_marked && !_marked) {
            c->_enabledInEffect = true;
            if (sm) sm->OnComponentEnabled(*c);
            c->OnEnable();
        }
    }
    return c;
}

}  // namespace engine
