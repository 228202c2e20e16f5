#pragma once
#include "engine/scene/Component.h"

/// The character's whole-number health. Full health is never stored: it is the health
/// upgrade level in force in the saved record, so a purchase raises it everywhere.
class PlayerHealth : public engine::Component {
public:
    PlayerHealth() = default;

    int Health() const { return _health; }
    /// MaxHealth of the record's current health level; 0 when the record has no such level.
    int FullHealth() const;

    /// The only way health changes. At 0 or below the level is lost and the fail panel
    /// opens 0.5 s (real time) later; a level that has already finished stays as it ended.
    void SetPlayerHealth(int newHealthValue);

    void Start() override;

private:
    void ShowDeathPose();

    int _health = 0;
};
