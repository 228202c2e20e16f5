#pragma once
#include "engine/scene/Component.h"

/// A zone where the character does not attack (its start point): attacking stops on the
/// way in and is allowed again on the way out.
class ToggleAttack : public engine::Component {
public:
    static constexpr const char* kPlayerTag = "_Player";

    /// After the physics step.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};
