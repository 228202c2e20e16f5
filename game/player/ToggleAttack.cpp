/*
 * Both trigger events resolve the touching body to an attack system through one helper, then
 * forbid or allow attacking; other bodies are ignored.
 */
#include "game/player/ToggleAttack.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerAttackSystem.h"

namespace {
// The tag decides first. A tagged body without a Player of its own falls back to the level's
// player.
PlayerAttackSystem* AttackSystemOf(engine::GameObject& body) {
    if (!body.CompareTag(ToggleAttack::kPlayerTag)) return nullptr;
    Player* player = body.GetComponent<Player>();
    if (!player)
        if (LevelReferences* level = LevelReferences::TryInstance()) player = level->Player();
    return player ? player->PlayerAttackSystem() : nullptr;
}
}  // namespace

void ToggleAttack::OnTriggerEnter(engine::Collider& other) {
    if (PlayerAttackSystem* attack = AttackSystemOf(other.gameObject())) attack->PreventAttack();
}

void ToggleAttack::OnTriggerExit(engine::Collider& other) {
    if (PlayerAttackSystem* attack = AttackSystemOf(other.gameObject())) attack->AllowAttack();
}
