#pragma once
#include "engine/scene/Component.h"

/// A heal zone: the character entering its trigger is refilled to full over 0.2 s, in
/// any level state and as often as it comes back.
class HealPlayer : public engine::Component {
public:
    HealPlayer() = default;

    /// After the physics step, once per new contact. Reacts only to the "_Player" tag.
    void OnTriggerEnter(engine::Collider& other) override;
};
