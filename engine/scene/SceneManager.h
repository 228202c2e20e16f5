#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Builds the detached roots of a scene file. Returns false with a message and
/// leaves `roots` empty when the file cannot be built (nothing half-built survives).
using SceneBuilder = std::function<bool(const std::string& path, std::vector<GameObject*>& roots, std::string& error)>;

/// Owns the loaded scenes and runs the lifecycle of every object in them. One lives
/// per world; the runtime calls the phases below in the frame order.
class SceneManager {
public:
    SceneManager();
    /// Unloads every scene: OnDisable, then OnDestroy, for every object.
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Instance();
    static SceneManager* TryInstance() { return _instance; }

    // ---- build list and switching ----
    void SetBuildList(std::vector<std::string> scenePaths) { _buildList = std::move(scenePaths); }
    int sceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
    const std::vector<std::string>& buildList() const { return _buildList; }
    void SetBuilder(SceneBuilder builder) { _builder = std::move(builder); }

    /// A request: the switch happens at the end of the frame. The last request wins.
    void LoadScene(int buildIndex);
    void LoadScenePath(const std::string& path);
    bool hasPendingLoad() const { return _pending.has; }
    /// Switches now (start-up, tests). False, with lastLoadError, if the scene could
    /// not be built, or if a frame phase or another switch is walking the objects (the
    /// walk would go on over freed objects); the current scene then stays.
    bool LoadSceneNow(int buildIndex);
    bool LoadScenePathNow(const std::string& path);
    const std::string& lastLoadError() const { return _lastLoadError; }

    Scene& activeScene() { return *_active; }
    Scene& persistentScene() { return *_persistent; }

    /// Called after a new scene's objects ran their creation steps, before its first frame.
    /// May change its objects; a further switch must be requested, not loaded at once.
    std::vector<std::function<void(Scene&)>> sceneLoaded;
    /// Called just before a scene's objects are torn down, while they are still whole: a
    /// hook may read and save them.
    std::vector<std::function<void(Scene&)>> sceneUnloading;

    // ---- objects ----
    /// Makes a detached root live as a root of `scene` (default: the active scene).
    void AddRoot(GameObject* root, Scene* scene = nullptr);
    void MarkPersistent(GameObject* object);
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    GameObject* Instantiate(const ObjectTemplate& from, Transform* parent);
    int objectCount() const;

    /// Every live object in hierarchy order: the persistent scene, then the active one.
    /// Walks own flags rather than the cached activeInHierarchy, so objects of a scene that
    /// is still running its creation steps are found by each other's Awake.
    template <class F> void ForEachObject(F&& visit, bool includeInactive = false) const;

    // ---- frame phases (called by the runtime) ----
    /// Marks a stretch that walks the objects or calls their hooks; loading a scene at
    /// once is refused inside it. The phases below mark themselves; the runtime marks the
    /// stages it runs itself (input, physics callbacks, tweens, animators, drawing).
    class Phase {
    public:
        Phase(SceneManager& scenes, const char* name) : _scenes(scenes) { _scenes._phases.push_back(name); }
        ~Phase() { _scenes._phases.pop_back(); }
        Phase(const Phase&) = delete;
        Phase& operator=(const Phase&) = delete;

    private:
        SceneManager& _scenes;
    };
    /// The innermost phase running now; null between frames.
    const char* currentPhase() const { return _phases.empty() ? nullptr : _phases.back(); }

    void RunFixedUpdate();
    void RunStart();
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    /// Destructions first, then a requested scene switch.
    void EndOfFrame();
    void FlushDestroyed();

    // ---- used by GameObject, Component and Transform ----
    /// The hierarchy changed shape (a parent, a sibling order, a root): objects are
    /// numbered afresh at the next phase's start.
    void OnStructureChanged() {
        _dispatchDirty = true;
        ++_structureVersion;
    }
    /// It takes its place in the dispatch order at the next phase's start.
    void OnComponentAdded(Component& component) {
        _added.emplace_back(&component);
        _dispatchDirty = true;
        ++_structureVersion;
    }
    /// Changes whenever an object or component is added, reparented, reordered, switched
    /// on or off or marked for destruction.
    uint64_t structureVersion() const { return _structureVersion; }
    /// A component wants a hook it had dropped; it rejoins that phase in order at the phase's next start.
    void Relist(Component& component) { _relist.emplace_back(&component); }
    void RefreshActive(GameObject& object);
    /// Takes a component out of every phase list before it is freed.
    void Unlist(Component& component);
    /// A component became enabled and active: its Start is queued and it rejoins the
    /// phases it had left while it was off.
    void OnComponentEnabled(Component& component);
    int StartRoutine(Component& owner, std::function<bool()> step);
    void StopRoutine(int id);
    void StopRoutines(const Component& owner);

private:
    struct PendingLoad {
        bool has = false;
        int buildIndex = -1;
        std::string path;
    };
    struct Routine {
        int id;
        Ref<Component> owner;
        std::shared_ptr<std::function<bool()>> step;  // null once it ended
    };

    bool SwitchTo(const std::string& path, int buildIndex);
    /// False, with lastLoadError naming the fix, while a phase runs.
    bool CanLoadNow(const std::string& what);
    void Teardown(GameObject& root);
    /// Every OnDisable of the trees, then every OnDestroy; false when none was due.
    bool TeardownPass(const std::vector<GameObject*>& roots);
    /// Passes over `roots` (read afresh each time) until no hook is left to run.
    void TeardownHooks(const std::function<std::vector<GameObject*>()>& roots);
    void DetachFromParentOrScene(GameObject& object);
    template <class F> static void VisitTree(GameObject& object, F& visit, bool includeInactive);
    void QueueStart(Component& component);
    /// Numbers every object in hierarchy order and places the components added since, so
    /// the phase lists sort by execution order, then hierarchy order. Walks objects only.
    void RenumberObjects();
    /// After a scene switch: the phase lists are made again from every component.
    void RebuildDispatchLists();
    /// Puts relisted components back into their phase lists, in dispatch order.
    void ApplyRelists();
    static void Place(Component& component);
    static bool DispatchesBefore(const Component* a, const Component* b);
    std::vector<Component*>& PhaseList(uint8_t hook);
    template <class F> void Dispatch(uint8_t hook, F&& call);

    static inline SceneManager* _instance = nullptr;

    std::vector<std::string> _buildList;
    SceneBuilder _builder;
    PendingLoad _pending;
    std::string _lastLoadError;

    std::unique_ptr<Scene> _active;
    std::unique_ptr<Scene> _persistent;

    std::vector<Ref<GameObject>> _destroyQueue;
    std::vector<Ref<Component>> _destroyComponentQueue;
    std::vector<Ref<Component>> _startQueue;
    std::vector<Routine> _routines;
    int _nextRoutineId = 1;

    // Per phase, only the components that run that hook and are enabled and active, in
    // dispatch order (execution order, then hierarchy order). A horde's rig parts and idle
    // effects override none of the hooks, and pools keep hundreds of sleeping objects:
    // walking them every phase was a cache miss each, most of the dispatch. The lists
    // live on across spawns and deaths; only a scene switch makes them again.
    std::vector<Component*> _fixedUpdates;
    std::vector<Component*> _updates;
    std::vector<Component*> _lateUpdates;
    std::vector<Ref<Component>> _relist;
    std::vector<Ref<Component>> _added;  // not placed yet
    bool _rebuildLists = true;
    // While a phase runs: its hook, the component it has reached, and components enabled
    // meanwhile that stand further on in dispatch order. They run when the pass reaches
    // their place, as they did when sleeping components stayed in the lists.
    uint8_t _dispatching = 0;
    const Component* _cursor = nullptr;
    std::vector<Component*> _joiners;
    std::vector<const char*> _phases;
    bool _dispatchDirty = true;
    uint64_t _structureVersion = 0;
};

// ---- the engine's free functions, as game code calls them ----

/// Marks the object (and its children) for destruction at the end of the frame.
inline void Destroy(GameObject* object) { SceneManager::Instance().Destroy(object); }
inline void Destroy(Component* component) { SceneManager::Instance().Destroy(component); }
/// Keeps a root object (and its children) across scene switches.
inline void DontDestroyOnLoad(GameObject* object) { SceneManager::Instance().MarkPersistent(object); }

/// A fresh copy of the template under `parent` (null: a root of the active scene); the
/// template's pose becomes the local pose. Creation steps run before it returns.
inline GameObject* Instantiate(const ObjectTemplate& from, Transform* parent = nullptr) {
    return SceneManager::Instance().Instantiate(from, parent);
}
GameObject* Instantiate(const ObjectTemplate& from, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

template <class F>
void SceneManager::ForEachObject(F&& visit, bool includeInactive) const {
    for (const Scene* scene : {_persistent.get(), _active.get()}) {
        std::vector<GameObject*> roots = scene->_roots;  // a visit may add or remove roots
        for (GameObject* root : roots) VisitTree(*root, visit, includeInactive);
    }
}

template <class F>
void SceneManager::VisitTree(GameObject& go, F& visit, bool includeInactive) {
    if (go._marked || (!includeInactive && !go._activeSelf)) return;
    visit(go);
    const auto& children = go.transform().children();
    for (size_t i = 0; i < children.size(); ++i) VisitTree(children[i]->gameObject(), visit, includeInactive);
}

/// Components of type T on active objects, over every loaded scene, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    SceneManager::Instance().ForEachObject(
        [&](GameObject& go) {
            for (const auto& c : go.components())
                if (!c->IsMarkedForDestroy())
                    if (auto* t = ComponentType::Cast<T>(c.get())) found.push_back(t);
        },
        includeInactive);
    return found;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    SceneManager::Instance().ForEachObject(
        [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
        },
        includeInactive);
    return found;
}

/// The first active object with this name, searched like FindObjectOfType.
GameObject* FindGameObject(std::string_view name);
/// Active objects with this tag, in hierarchy order.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
