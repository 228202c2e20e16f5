#pragma once
#include <memory>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/WeaponTypes.h"

namespace engine {
class GameObject;
}

class Player;
class Weapon;
class Zombie;
class PlayerAttackWeapon;
class PlayerAttackWeaponSolo;
class PlayerAttackWeaponCraft;

/// Equips a weapon (shows its attack-weapon child, sizes the range, saves the choice) and
/// keeps its attack animation running while the range has a target.
class PlayerAttackSystem : public engine::Component {
public:
    ::Player* Player() const { return _player.Get(); }
    /// The equipped record, or null.
    const std::shared_ptr<Weapon>& ActiveWeapon() const { return _activeWeapon; }
    PlayerRadiusType CurrentPlayerRadiusType() const { return _currentPlayerRadiusType; }

    /// Written by the range every 0.5 s; empty when no zombie is in range.
    engine::Ref<Zombie> TargetZombie;

    std::vector<engine::Ref<PlayerAttackWeaponSolo>> PlayerAttackWeaponsSolo;
    std::vector<engine::Ref<::PlayerAttackWeaponCraft>> PlayerAttackWeaponCraft;

    /// Equips `newWeapon`, or with null only forgets the active one.
    void SetActiveWeapon(std::shared_ptr<Weapon> newWeapon);
    void OpenCorrectDamageLevelObject();
    void PreventAttack();
    void AllowAttack();
    bool IsAttackPrevented() const { return _preventAttack; }
    void SetActivenessOfExtraObjects(bool value);
    void SetCurrentPlayerAttackWeapon(PlayerAttackWeapon* playerAttackWeapon);

    void Awake() override;
    void Start() override;
    void Update() override;

    static void Describe(engine::SchemaBuilder<PlayerAttackSystem> schema);

private:
    engine::Ref<::Player> _player;
    std::shared_ptr<Weapon> _activeWeapon;
    engine::Ref<engine::GameObject> _playerAttackWeaponParent;
    engine::Ref<PlayerAttackWeapon> _currentPlayerAttackWeapon;
    PlayerRadiusType _currentPlayerRadiusType = PlayerRadiusType::Normal;
    bool _isAnimReset = false;
    bool _preventAttack = true;  // attacking starts suspended until the character leaves a toggle zone
    std::vector<engine::Ref<engine::GameObject>> _extraObjects;
    engine::Ref<engine::GameObject> _wheelChair;
    engine::Ref<engine::GameObject> _sawWheelChair;
    engine::Ref<engine::GameObject> _bowWheelChair;
    engine::Ref<engine::GameObject> _minigunWheelChair;
    engine::Ref<engine::GameObject> _shovelWheelChair;
    engine::Ref<engine::GameObject> _wheelchairOil;
    engine::Ref<engine::GameObject> _wheelchairBattery;
};
