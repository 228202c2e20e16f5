#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

/// A behaviour on a game object. The engine calls the hooks below; see SceneManager
/// for the order. Hooks never run on an object that is marked for destruction.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *_gameObject; }
    inline Transform& transform() const;

    bool enabled() const { return _enabled; }
    /// Runs OnEnable / OnDisable at once when the object is active in the hierarchy.
    void SetEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not marked for destruction.
    bool isActiveAndEnabled() const { return _enabledInEffect && !IsMarkedForDestroy(); }
    /// Itself or its object. Answered from its own flags: game code asks this of many
    /// components a frame, and reading the object's flag was a second cache miss each.
    bool IsMarkedForDestroy() const { return _marked || _objectMarked; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Lower runs first within every phase; equal orders run in hierarchy order.
    virtual int ExecutionOrder() const { return 0; }

    /// Once, when the object is first active in the hierarchy (also for a disabled component),
    /// before OnEnable. May create and destroy objects; others of its scene may not have woken yet.
    virtual void Awake() {}
    /// Whenever the component becomes enabled on an object active in the hierarchy. Subscribe
    /// here: OnDisable always follows, also at destruction and scene unload.
    virtual void OnEnable() {}
    /// Once, before the first Update, after the creation steps of its scene (every object of
    /// it has woken). May do what Update may.
    virtual void Start() {}
    /// Once per fixed step of 0.02 s (none, one or several a frame), before the physics step.
    /// Move bodies here; the contacts this causes are reported after the step.
    virtual void FixedUpdate();
    /// Once per frame, after the fixed steps and Start. May create and destroy objects and
    /// request a scene switch; both destruction and the switch take effect at the frame's end.
    virtual void Update();
    /// After every Update, routine, tween and animator of the frame: follow what moved.
    virtual void LateUpdate();
    /// Whenever the component stops being enabled and active; also before OnDestroy. Undo
    /// what OnEnable subscribed.
    virtual void OnDisable() {}
    /// Once, at destruction or scene unload, if Awake ran. Other objects may already be
    /// gone: reach them through Refs only.
    virtual void OnDestroy() {}

    /// After the physics step, once per new contact with a trigger. May destroy objects.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// After the physics step, every further step in contact with a trigger.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    /// After the physics step, the first step apart (never after a disable or destroy).
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// After the physics step, once per new contact with a solid collider where a
    /// non-kinematic body takes part. May destroy objects.
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// After the physics step, every further step in contact.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    /// After the physics step, the first step apart (never after a disable or destroy).
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    /// A job that resumes once per frame after Update: the first step runs now; it
    /// continues while `step` returns true and ends with its owner (destroyed or
    /// deactivated). Returns an id for StopRoutine.
    int StartRoutine(std::function<bool()> step);
    void StopRoutine(int id);
    void StopAllRoutines();

protected:
    Component() = default;
    /// An Update with nothing to do until something gives it work again drops out of the
    /// frame (a horde's idle effects cost nothing); whatever gives it work calls this with
    /// true. Takes effect from the next Update phase.
    void SetWantsUpdate(bool wants);

private:
    friend class GameObject;
    friend class SceneManager;
    friend class ComponentType;

    // Base hooks clear their bit the first time they run, so dispatch skips
    // components that never override them.
    enum HookBit : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4 };
    // Kept with the list bits: the scene has given it a place in the dispatch order.
    static constexpr uint8_t kPlaced = 0x80;

    GameObject* _gameObject = nullptr;
    // Its object's transform, kept beside the object: the horde's chase, moves, pushes and
    // facing read it for thousands of components a frame, and the way through the game
    // object was a cache miss more each time. An object's transform never changes.
    Transform* _transform = nullptr;
    // ComponentType's number for its class, given when it joins an object; 0 past the
    // 65,535th class, which then takes dynamic_cast's slow path. Small, so a component
    // still fits the allocation size it had before.
    uint16_t _typeId = 0;
    uint8_t _hooks = kFixedUpdate | kUpdate | kLateUpdate;
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledInEffect = false;  // OnEnable ran and OnDisable has not
    bool _started = false;
    bool _startQueued = false;
    bool _marked = false;
    bool _objectMarked = false;  // its object's mark for destruction, kept beside its own
    uint8_t _listed = 0;       // HookBits of the phase lists that hold it, and kPlaced
    int _executionOrder = 0;   // ExecutionOrder(), read once it is placed
};

}  // namespace engine

// The find templates above are defined with GameObject, which owns the component list;
// included here so that every caller sees their definitions, not only those that happen
// to include GameObject.h.
#include "engine/scene/GameObject.h"
