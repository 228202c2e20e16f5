/*
 * Looks up the character's parts once in Awake and hands them out through getters. A part that is
 * not found leaves its reference empty and its getter returns null, as does every getter before
 * Awake has run, so callers have to test what they get.
 */
#include "game/player/Player.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/core/PlayerCoin.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParticle.h"
#include "game/player/PlayerRange.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerWorldCanvas.h"

void Player::Awake() {
    _playerController = GetComponent<::PlayerController>();
    _playerAnimation = GetComponent<::PlayerAnimation>();
    _playerHealth = GetComponent<::PlayerHealth>();
    _playerWorldCanvas = GetComponent<::PlayerWorldCanvas>();
    _playerParticle = GetComponent<::PlayerParticle>();
    _playerAttackSystem = GetComponent<::PlayerAttackSystem>();
    // The range may sit on a child object; the other parts are looked for on this object alone.
    _playerRange = GetComponentInChildren<::PlayerRange>(true);
    _playerStack = GetComponent<::PlayerStack>();
    _playerCoin = GetComponent<::PlayerCoin>();
}

void Player::Describe(engine::SchemaBuilder<Player> schema) {
    schema.Field("ZombieTargetPos", &Player::ZombieTargetPos);
}
