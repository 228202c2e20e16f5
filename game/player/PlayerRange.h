#pragma once
#include <memory>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Player;
class Weapon;
class Zombie;
class PlayerWeaponRadiusSettings;

/// The trigger volume around the character: keeps the living zombies inside it and,
/// twice a second, hands the nearest to the attack system as its target.
class PlayerRange : public engine::Component {
public:
    /// The range's scale for weapons of radius kind Close, whatever the radius level.
    static constexpr float kCloseScale = 2.0f;

    ::Player* Player() const { return _player.Get(); }

    /// Living zombies inside the range, in order of entry; a dying zombie removes itself.
    std::vector<engine::Ref<Zombie>> _zombiesInRange;

    /// Sizes the range for the weapon's radius class (and, for Normal, the radius level).
    void SetScale(const Weapon* weapon);

    void Awake() override;
    void Update() override;
    /// After the physics step. Lists a living zombie that enters.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Describe(engine::SchemaBuilder<PlayerRange> schema);

private:
    /// The nearest listed zombie to the range's centre; the first to enter wins a tie.
    Zombie* NearestZombie();
    /// MaxRadius of the saved radius level (the entry whose Level matches), else 1.
    float NormalRadius() const;

    engine::Ref<::Player> _player;
    std::shared_ptr<const PlayerWeaponRadiusSettings> _playerWeaponRadiusSettings;
    float _timer = 0.0f;
    float _durationBetweenCalls = 0.5f;
};
