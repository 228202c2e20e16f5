#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::string SceneNameFromPath(const std::string& path) { return std::filesystem::path(path).stem().string(); }

void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) CollectSubtree(child->gameObject(), out);
}

}  // namespace

SceneManager::SceneManager() {
    assert(!_instance && "one SceneManager at a time");
    _instance = this;
    _active = std::make_unique<Scene>();
    _active->_name = "Untitled";
    _persistent = std::make_unique<Scene>();
    _persistent->_name = "DontDestroyOnLoad";
    _persistent->_persistent = true;
}

SceneManager::~SceneManager() {
    FlushDestroyed();
    for (Scene* scene : {_active.get(), _persistent.get()}) {
        for (auto& hook : sceneUnloading) hook(*scene);
        TeardownHooks([scene] { return scene->_roots; });
        for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) PhaseList(hook).clear();
        for (GameObject* root : scene->_roots) delete root;
        scene->_roots.clear();
    }
    _instance = nullptr;
}

SceneManager& SceneManager::Instance() {
    assert(_instance && "no SceneManager: create an engine::World (or a SceneManager in tests) first");
    return *_instance;
}

// ---- switching ----

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("LoadScene: build index " + std::to_string(buildIndex) + " is not in the build list (" +
                   std::to_string(sceneCountInBuildSettings()) + " scenes)");
        return;
    }
    _pending = {true, buildIndex, _buildList[buildIndex]};
}

void SceneManager::LoadScenePath(const std::string& path) { _pending = {true, -1, path}; }

bool SceneManager::CanLoadNow(const std::string& what) {
    if (_phases.empty()) return true;
    _lastLoadError = "cannot load " + what + " at once during " + _phases.back() +
                     "; request LoadScene; it applies at the end of the frame";
    Log::Error(_lastLoadError);
    return false;
}

bool SceneManager::LoadSceneNow(int buildIndex) {
    if (!CanLoadNow("scene " + std::to_string(buildIndex))) return false;
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        _lastLoadError = "build index " + std::to_string(buildIndex) + " is not in the build list";
        Log::Error(_lastLoadError);
        return false;
    }
    return SwitchTo(_buildList[buildIndex], buildIndex);
}

bool SceneManager::LoadScenePathNow(const std::string& path) {
    if (!CanLoadNow("'" + path + "'")) return false;
    int index = -1;
    for (int i = 0; i < sceneCountInBuildSettings(); ++i)
        if (_buildList[i] == path) index = i;
    return SwitchTo(path, index);
}

bool SceneManager::SwitchTo(const std::string& path, int buildIndex) {
    std::vector<GameObject*> roots;
    std::string error;
    bool built = _builder ? _builder(path, roots, error) : (error = "no scene builder is installed", false);
    if (!built) {
        for (GameObject* root : roots) GameObject::DeleteDetached(root);
        _lastLoadError = error.empty() ? path + ": the scene could not be built" : error;
        Log::Error("scene not loaded: " + _lastLoadError);
        return false;
    }
    _lastLoadError.clear();
    Phase phase(*this, "a scene switch");

    // The old scene goes as a whole: every OnDisable, then every OnDestroy.
    FlushDestroyed();
    for (auto& hook : sceneUnloading) hook(*_active);
    TeardownHooks([this] { return _active->_roots; });
    // The lists are made again for the new scene; none may point into the old one.
    for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) PhaseList(hook).clear();
    _rebuildLists = true;
    for (GameObject* root : _active->_roots) delete root;
    _active->_roots.clear();
    // The start queue keeps its entries: those of the old scene now read empty, and a
    // persistent object enabled this frame must still get its Start.

    _active = std::make_unique<Scene>();
    _active->_name = SceneNameFromPath(path);
    _active->_path = path;
    _active->_buildIndex = buildIndex;
    for (GameObject* root : roots) {
        root->_scene = _active.get();
        _active->_roots.push_back(root);
    }
    _dispatchDirty = true;
    for (GameObject* root : roots)
        if (!root->_marked && root->_scene == _active.get() && !root->transform().parent()) RefreshActive(*root);
    for (auto& hook : sceneLoaded) hook(*_active);
    FlushDestroyed();  // destroys requested while the scene was built apply before its first frame
    return true;
}

// ---- objects ----

void SceneManager::AddRoot(GameObject* root, Scene* scene) {
    if (!root) return;
    if (root->_scene || root->transform().parent()) {
        Log::Error("AddRoot: '" + root->name() + "' is already in a scene or under a parent");
        return;
    }
    root->_scene = scene ? scene : _active.get();
    root->_scene->_roots.push_back(root);
    _dispatchDirty = true;
    RefreshActive(*root);
}

void SceneManager::MarkPersistent(GameObject* object) {
    if (!object) return;
    GameObject& root = object->transform().root().gameObject();
    if (&root != object)
        Log::Warning("DontDestroyOnLoad: '" + object->name() + "' is not a root; keeping its root '" + root.name() + "'");
    // A marked root is on its way out; moved now (from a hook of a scene being torn
    // down, say) it would escape the teardown and linger marked for ever.
    if (!root._scene || root._scene == _persistent.get() || root._marked) return;
    std::erase(root._scene->_roots, &root);
    root._scene = _persistent.get();
    _persistent->_roots.push_back(&root);
    _dispatchDirty = true;
}

void SceneManager::Destroy(GameObject* object) {
    if (!object || object->_marked) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(*object, subtree);
    for (GameObject* go : subtree) go->MarkForDestroy();
    _destroyQueue.emplace_back(object);
    ++_structureVersion;
}

void SceneManager::Destroy(Component* component) {
    if (!component || component->_marked) return;
    if (component == &component->gameObject().transform()) {
        Log::Error("cannot destroy the Transform of '" + component->gameObject().name() + "'; destroy the object");
        return;
    }
    component->_marked = true;
    _destroyComponentQueue.emplace_back(component);
    ++_structureVersion;
}

GameObject* SceneManager::Instantiate(const ObjectTemplate& from, Transform* parent) {
    GameObject* go = from.BuildDetached();
    if (!go) return nullptr;
    if (parent) go->transform().SetParent(parent, false);
    else AddRoot(go);
    return go;
}

GameObject* Instantiate(const ObjectTemplate& from, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    GameObject* go = from.BuildDetached();
    if (!go) return nullptr;
    // Pose first, so Awake already sees where the object stands.
    Transform& t = go->transform();
    if (parent) {
        t.SetLocalPosition(parent->InverseTransformPoint(position));
        t.SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
        t.SetParent(parent, false);
    } else {
        t.SetLocalPosition(position);
        t.SetLocalRotation(rotation);
        SceneManager::Instance().AddRoot(go);
    }
    return go;
}

int SceneManager::objectCount() const {
    int count = 0;
    ForEachObject([&](GameObject&) { ++count; }, true);
    return count;
}

GameObject* FindGameObject(std::string_view name) {
    GameObject* found = nullptr;
    SceneManager::Instance().ForEachObject([&](GameObject& go) {
        if (!found && go.name() == name) found = &go;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    SceneManager::Instance().ForEachObject([&](GameObject& go) {
        if (go.CompareTag(tag)) found.push_back(&go);
    });
    return found;
}

// ---- lifecycle ----

void SceneManager::RefreshActive(GameObject& go) {
    ++_structureVersion;
    Transform* parent = go.transform().parent();
    bool parentActive = parent ? parent->gameObject()._activeInHierarchy : go._scene != nullptr;
    bool now = go._activeSelf && parentActive && !go._marked;
    if (now == go._activeInHierarchy) return;
    go._activeInHierarchy = now;

    // Index loops: a hook may add components or children; a hook that deactivates
    // the object ends the walk, the deactivation having run its own. One that destroys
    // the object ends it too: a marked object gets no further hooks.
    for (size_t i = 1; i < go._components.size(); ++i) {
        Component* c = go._components[i].get();
        if (c->_marked) continue;
        if (now) {
            if (!c->_awoken) {
                c->_awoken = true;
                c->Awake();
                if (!go._activeInHierarchy || go._marked) return;
            }
            if (c->_enabled && !c->_enabledInEffect && !c->_marked) {
                c->_enabledInEffect = true;
                OnComponentEnabled(*c);
                c->OnEnable();
                if (!go._activeInHierarchy || go._marked) return;
            }
        } else if (c->_enabledInEffect) {
            c->_enabledInEffect = false;
            c->OnDisable();
            if (go._activeInHierarchy) return;
        }
    }
    std::vector<Transform*> children = go.transform().children();
    for (Transform* child : children)
        if (child->parent() == &go.transform()) RefreshActive(child->gameObject());
}

void SceneManager::OnComponentEnabled(Component& c) {
    QueueStart(c);
    const uint8_t unlisted = c._hooks & ~c._listed;
    if (!unlisted) return;
    _relist.emplace_back(&c);
    // Before the lists dropped sleeping components, the pass running now would still reach
    // one woken ahead of where it stands, if it had its place when the phase began (one
    // placed since, or moved since, waits for the next phase, as it did then).
    if (!(unlisted & _dispatching) || !(c._listed & Component::kPlaced) || _rebuildLists) return;
    if (_cursor && !DispatchesBefore(_cursor, &c)) return;
    auto at = std::lower_bound(_joiners.begin(), _joiners.end(), &c, DispatchesBefore);
    if (at == _joiners.end() || *at != &c) _joiners.insert(at, &c);
}

void SceneManager::QueueStart(Component& c) {
    if (c._started || c._startQueued) return;
    c._startQueued = true;
    _startQueue.emplace_back(&c);
}

bool SceneManager::TeardownPass(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> subtree;
    for (GameObject* root : roots) CollectSubtree(*root, subtree);
    std::vector<Ref<Component>> components;
    for (GameObject* go : subtree) {
        go->MarkForDestroy();
        for (size_t i = 1; i < go->_components.size(); ++i)
            if (go->_components[i]->_enabledInEffect || go->_components[i]->_awoken)
                components.emplace_back(go->_components[i].get());
    }
    // Every OnDisable before any OnDestroy, so unsubscriptions come first.
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->_enabledInEffect) {
            c->_enabledInEffect = false;
            c->OnDisable();
        }
    for (GameObject* go : subtree) go->_activeInHierarchy = false;
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->_awoken) {
            c->_awoken = false;
            c->OnDestroy();
        }
    return !components.empty();
}

void SceneManager::TeardownHooks(const std::function<std::vector<GameObject*>()>& roots) {
    // A hook may make objects in the dying scene or under a dying parent (an effect on
    // the way out); they go too, through their own hooks, or their subscriptions would
    // outlive them. A bound stops hooks that keep spawning from spinning for ever.
    for (int pass = 0; TeardownPass(roots()); ++pass)
        if (pass == 8) {
            Log::Error("objects keep spawning objects while being torn down; the rest go without their hooks");
            break;
        }
}

void SceneManager::DetachFromParentOrScene(GameObject& go) {
    Transform& t = go.transform();
    if (Transform* parent = t.parent()) {
        std::erase(parent->_children, &t);
        t._parent = nullptr;
    } else if (go._scene) {
        std::erase(go._scene->_roots, &go);
        go._scene = nullptr;
    }
}

void SceneManager::Teardown(GameObject& root) {
    TeardownHooks([&root] { return std::vector<GameObject*>{&root}; });
    DetachFromParentOrScene(root);
    delete &root;
}

void SceneManager::FlushDestroyed() {
    Phase phase(*this, "destruction");
    while (!_destroyQueue.empty() || !_destroyComponentQueue.empty()) {
        std::vector<Ref<Component>> components = std::move(_destroyComponentQueue);
        _destroyComponentQueue.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            if (c->_enabledInEffect) {
                c->_enabledInEffect = false;
                c->OnDisable();
            }
            if (c->_awoken) {
                c->_awoken = false;
                c->OnDestroy();
            }
            if (!ref.Get()) continue;  // its object went too, from inside a hook
            Unlist(*c);
            auto& list = c->_gameObject->_components;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        std::vector<Ref<GameObject>> objects = std::move(_destroyQueue);
        _destroyQueue.clear();
        // What stays keeps its order: the phase lists only lose what goes.
        for (auto& ref : objects)
            if (GameObject* go = ref.Get()) Teardown(*go);
    }
}

void SceneManager::EndOfFrame() {
    FlushDestroyed();
    if (_pending.has) {
        PendingLoad load = _pending;
        _pending = {};
        SwitchTo(load.path, load.buildIndex);
    }
}

// ---- dispatch ----

bool SceneManager::DispatchesBefore(const Component* a, const Component* b) {
    if (a->_executionOrder != b->_executionOrder) return a->_executionOrder < b->_executionOrder;
    const GameObject* objectA = a->_gameObject;
    const GameObject* objectB = b->_gameObject;
    if (objectA != objectB) {
        // Equal numbers only for an object that left its scene since the numbering; the
        // address keeps the order strict.
        if (objectA->_dispatchKey != objectB->_dispatchKey) return objectA->_dispatchKey < objectB->_dispatchKey;
        return std::less<const GameObject*>()(objectA, objectB);
    }
    for (const auto& c : objectA->_components) {
        if (c.get() == b) return false;
        if (c.get() == a) return true;
    }
    return false;
}

void SceneManager::Place(Component& c) {
    if (c._listed & Component::kPlaced) return;
    c._executionOrder = c.ExecutionOrder();
    c._listed |= Component::kPlaced;
}

void SceneManager::RenumberObjects() {
    // Every object, marked and inactive ones too, so no two listed components' objects
    // share a number; depth first with a stack, in the order ForEachObject walks.
    uint32_t key = 0;
    std::vector<GameObject*> stack;
    for (const Scene* scene : {_persistent.get(), _active.get()})
        for (GameObject* root : scene->_roots) {
            stack.push_back(root);
            while (!stack.empty()) {
                GameObject* go = stack.back();
                stack.pop_back();
                go->_dispatchKey = ++key;
                const auto& children = go->transform().children();
                for (auto child = children.rbegin(); child != children.rend(); ++child)
                    stack.push_back(&(*child)->gameObject());
            }
        }
    for (auto& ref : _added)
        if (Component* c = ref.Get()) Place(*c);
    _added.clear();
    // What was already listed keeps its relative order unless it moved: sorting is rare.
    for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
        std::vector<Component*>& list = PhaseList(hook);
        if (!std::is_sorted(list.begin(), list.end(), DispatchesBefore))
            std::stable_sort(list.begin(), list.end(), DispatchesBefore);
    }
    _dispatchDirty = false;
}

void SceneManager::RebuildDispatchLists() {
    for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) PhaseList(hook).clear();
    RenumberObjects();
    // Hierarchy order first; the sort below keeps it among equal execution orders.
    ForEachObject(
        [&](GameObject& go) {
            for (size_t i = 1; i < go._components.size(); ++i) {
                Component* c = go._components[i].get();
                Place(*c);
                c->_listed = Component::kPlaced | (c->_enabledInEffect ? c->_hooks : 0);
                for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate})
                    if (c->_listed & hook) PhaseList(hook).push_back(c);
            }
        },
        true);
    for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
        std::vector<Component*>& list = PhaseList(hook);
        std::stable_sort(list.begin(), list.end(),
                         [](const Component* a, const Component* b) { return a->_executionOrder < b->_executionOrder; });
    }
    // Relists are covered: every enabled component is listed now.
    _relist.clear();
    _rebuildLists = false;
}

std::vector<Component*>& SceneManager::PhaseList(uint8_t hook) {
    if (hook == Component::kFixedUpdate) return _fixedUpdates;
    if (hook == Component::kUpdate) return _updates;
    return _lateUpdates;
}

void SceneManager::Unlist(Component& c) {
    for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
        if (!(c._listed & hook)) continue;
        std::vector<Component*>& list = PhaseList(hook);
        auto at = std::lower_bound(list.begin(), list.end(), &c, DispatchesBefore);
        if (at == list.end() || *at != &c) at = std::find(list.begin(), list.end(), &c);
        if (at != list.end()) list.erase(at);
        c._listed &= ~hook;
    }
}

void SceneManager::ApplyRelists() {
    std::vector<Ref<Component>> relist = std::move(_relist);
    _relist.clear();
    for (auto& ref : relist) {
        Component* c = ref.Get();
        // Asleep again, or gone: nothing to list. Waking lists it again.
        if (!c || !c->_enabledInEffect) continue;
        Place(*c);
        for (uint8_t hook : {Component::kFixedUpdate, Component::kUpdate, Component::kLateUpdate}) {
            if (!(c->_hooks & hook) || (c->_listed & hook)) continue;
            std::vector<Component*>& list = PhaseList(hook);
            list.insert(std::upper_bound(list.begin(), list.end(), c, DispatchesBefore), c);
            c->_listed |= hook;
        }
    }
}

template <class F>
void SceneManager::Dispatch(uint8_t hook, F&& call) {
    if (_rebuildLists) RebuildDispatchLists();
    if (_dispatchDirty) RenumberObjects();
    if (!_relist.empty()) ApplyRelists();
    // The list stays valid for the whole phase: nothing is freed before the frame ends,
    // and it only changes when a phase begins, so components added or relisted meanwhile
    // wait for the next phase, unless woken where the pass has yet to reach (_joiners).
    // No copy: at 10,000 objects that was an allocation every phase.
    std::vector<Component*>& list = PhaseList(hook);
    const size_t count = list.size();
    _dispatching = hook;
    _cursor = nullptr;
    auto runJoinersBefore = [&](const Component* next) {
        while (!_joiners.empty() && (!next || DispatchesBefore(_joiners.front(), next))) {
            Component* c = _joiners.front();
            _joiners.erase(_joiners.begin());
            if (!(c->_hooks & hook) || !c->_enabledInEffect || !c->_started || c->IsMarkedForDestroy()) continue;
            _cursor = c;
            call(c);
        }
    };
    bool dropped = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!_joiners.empty()) runJoinersBefore(c);
        if (!(c->_hooks & hook) || !c->_enabledInEffect) {
            dropped = true;
            continue;
        }
        if (!c->_started || c->_marked || c->_objectMarked) continue;
        _cursor = c;
        call(c);
        dropped |= !(c->_hooks & hook) || !c->_enabledInEffect;
    }
    runJoinersBefore(nullptr);
    _dispatching = 0;
    _cursor = nullptr;
    if (!dropped || _rebuildLists) return;
    // Components that no longer run the hook, or sleep, leave the list; waking or
    // relisting brings them back.
    std::erase_if(list, [hook](Component* c) {
        if ((c->_hooks & hook) && c->_enabledInEffect) return false;
        c->_listed &= ~hook;
        return true;
    });
}

void SceneManager::RunFixedUpdate() {
    Phase phase(*this, "FixedUpdate");
    Dispatch(Component::kFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}

void SceneManager::RunUpdate() {
    Phase phase(*this, "Update");
    Dispatch(Component::kUpdate, [](Component* c) { c->Update(); });
}

void SceneManager::RunLateUpdate() {
    Phase phase(*this, "LateUpdate");
    Dispatch(Component::kLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void SceneManager::RunStart() {
    Phase phase(*this, "Start");
    // Start may enable or create more components; they start in this same phase.
    while (!_startQueue.empty()) {
        std::vector<Ref<Component>> queue = std::move(_startQueue);
        _startQueue.clear();
        std::stable_sort(queue.begin(), queue.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            Component* ca = a.Get();
            Component* cb = b.Get();
            return (ca ? ca->ExecutionOrder() : 0) < (cb ? cb->ExecutionOrder() : 0);
        });
        for (auto& ref : queue) {
            Component* c = ref.Get();
            if (!c) continue;
            c->_startQueued = false;
            if (c->_started || !c->isActiveAndEnabled()) continue;  // requeued by its next OnEnable
            c->_started = true;
            c->Start();
        }
    }
}

// ---- routines ----

int SceneManager::StartRoutine(Component& owner, std::function<bool()> step) {
    int id = _nextRoutineId++;
    // Shared, not copied: a step keeps its own state (a mutable lambda's captures) from
    // frame to frame, and the list may grow while a step runs.
    auto shared = std::make_shared<std::function<bool()>>(std::move(step));
    _routines.push_back({id, Ref<Component>(&owner), shared});
    if (!(*shared)()) StopRoutine(id);
    return id;
}

void SceneManager::StopRoutine(int id) {
    for (auto& r : _routines)
        if (r.id == id) r.step = nullptr;
}

void SceneManager::StopRoutines(const Component& owner) {
    for (auto& r : _routines)
        if (r.owner.Get() == &owner) r.step = nullptr;
}

void SceneManager::RunRoutines() {
    Phase phase(*this, "a routine's step");
    const size_t count = _routines.size();  // routines started now take their next step next frame
    for (size_t i = 0; i < count; ++i) {
        if (!_routines[i].step) continue;
        Component* owner = _routines[i].owner.Get();
        if (!owner || owner->IsMarkedForDestroy() || !owner->gameObject().activeInHierarchy()) {
            _routines[i].step = nullptr;
            continue;
        }
        std::shared_ptr<std::function<bool()>> step = _routines[i].step;
        if (!(*step)()) _routines[i].step = nullptr;
    }
    std::erase_if(_routines, [](const Routine& r) { return !r.step; });
}

}  // namespace engine
