#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

/// A door that opens while the character is near: the character (tag "_Player") entering
/// its trigger volume sets the animator's bool "open", leaving clears it; the animator
/// swings the hinge child its clips key. Starts closed, as the animator's default state.
class Door : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<Door> schema);
    engine::Animator* Animator() const { return _animator.Get(); }

    void Awake() override;
    /// After the physics step, once per new contact.
    void OnTriggerEnter(engine::Collider& other) override;
    /// After the physics step, the first step apart.
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> _animator;
};
