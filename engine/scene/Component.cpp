/*
 * Keeps a component's flags in step with the hooks it receives: the base per-frame hooks and
 * SetWantsUpdate edit `_hooks`, SetEnabled pairs OnEnable with OnDisable, and routines are handed
 * to SceneManager.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

void Component::FixedUpdate() { _hooks &= ~kFixedUpdate; }
void Component::Update() { _hooks &= ~kUpdate; }
void Component::LateUpdate() { _hooks &= ~kLateUpdate; }

void Component::SetWantsUpdate(bool wants) {
    if (wants == static_cast<bool>(_hooks & kUpdate)) return;
    if (!wants) {
        _hooks &= ~kUpdate;
        return;
    }
    _hooks |= kUpdate;
    if (auto* sm = SceneManager::TryInstance()) sm->Relist(*this);
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Here only the wish is recorded, and no hook runs.
    if (!_gameObject->_activeInHierarchy || !_awoken || IsMarkedForDestroy()) return;
    if (enabled && !_enabledInEffect) {
        // Set before OnEnable runs, so a SetEnabled(false) made inside it still reaches OnDisable.
        _enabledInEffect = true;
        if (auto* sm = SceneManager::TryInstance()) sm->OnComponentEnabled(*this);
        OnEnable();
    } else if (!enabled && _enabledInEffect) {
        _enabledInEffect = false;
        OnDisable();
    }
}

int Component::StartRoutine(std::function<bool()> step) { return SceneManager::Instance().StartRoutine(*this, std::move(step)); }
void Component::StopRoutine(int id) { SceneManager::Instance().StopRoutine(id); }
void Component::StopAllRoutines() {
    if (auto* sm = SceneManager::TryInstance()) sm->StopRoutines(*this);
}

}  // namespace engine
