#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

class PlayerController;
class PlayerAnimation;
class PlayerHealth;
class PlayerWorldCanvas;
class PlayerParticle;
class PlayerAttackSystem;
class PlayerRange;
class PlayerStack;
class PlayerCoin;

/// The character's root: gathers its parts so the game reaches them through LevelReferences.
/// Places, brains and pickups recognise the character by this component on the touching object.
class Player : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<Player> schema);
    ::PlayerController* PlayerController() const { return _playerController.Get(); }
    ::PlayerAnimation* PlayerAnimation() const { return _playerAnimation.Get(); }
    ::PlayerHealth* PlayerHealth() const { return _playerHealth.Get(); }
    ::PlayerWorldCanvas* PlayerWorldCanvas() const { return _playerWorldCanvas.Get(); }
    ::PlayerParticle* PlayerParticle() const { return _playerParticle.Get(); }
    ::PlayerAttackSystem* PlayerAttackSystem() const { return _playerAttackSystem.Get(); }
    /// On this object or the first below it.
    ::PlayerRange* PlayerRange() const { return _playerRange.Get(); }
    ::PlayerStack* PlayerStack() const { return _playerStack.Get(); }
    ::PlayerCoin* PlayerCoin() const { return _playerCoin.Get(); }

    /// The point zombies steer to.
    engine::Ref<engine::Transform> ZombieTargetPos;

    void Awake() override;

private:
    engine::Ref<::PlayerController> _playerController;
    engine::Ref<::PlayerAnimation> _playerAnimation;
    engine::Ref<::PlayerHealth> _playerHealth;
    engine::Ref<::PlayerWorldCanvas> _playerWorldCanvas;
    engine::Ref<::PlayerParticle> _playerParticle;
    engine::Ref<::PlayerAttackSystem> _playerAttackSystem;
    engine::Ref<::PlayerRange> _playerRange;
    engine::Ref<::PlayerStack> _playerStack;
    engine::Ref<::PlayerCoin> _playerCoin;
};
