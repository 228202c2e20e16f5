/*
 * Finds the player above an attack weapon once, in Awake, and uses it to play the weapon's
 * animation layer on request. Faults in the setup are logged and the call returns without playing.
 */
#include "game/weapons/attack/PlayerAttackWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/weapons/WeaponFaultLog.h"

void PlayerAttackWeapon::Awake() { _player = GetComponentInParent<::Player>(); }

void PlayerAttackWeapon::OpenCorrectAnim() {
    ::Player* player = _player.Get();
    ::PlayerAnimation* animation = player ? player->PlayerAnimation() : nullptr;
    engine::Animator* animator = animation ? animation->Animator() : nullptr;
    // One test covers three gaps: no player, a player without PlayerAnimation, and an animation
    // without an Animator.
    if (!animator) {
        WeaponFaultLog::ReportOnce(gameObject(), "no player animator above this attack weapon to play its layer on");
        return;
    }
    animation->OpenAnimLayer(_layerNo);
    const std::string& state = animator->GetLayerName(_layerNo);
    if (state.empty()) {
        WeaponFaultLog::ReportOnce(gameObject(), "_layerNo " + std::to_string(_layerNo) + " is not a layer of the player's animator");
        return;
    }
    animator->Play(state, _layerNo);
}

void PlayerAttackWeapon::Describe(engine::SchemaBuilder<PlayerAttackWeapon> schema) {
    schema.Field("_layerNo", &PlayerAttackWeapon::_layerNo)
        .Field("damageLevelObjects", &PlayerAttackWeapon::damageLevelObjects)
        .Check([](const PlayerAttackWeapon& w, engine::LoadContext& ctx, const std::string& p) {
            // Layer 0 is the base layer, so 0 is reported while the default of 1 passes.
            if (w._layerNo < 1) ctx.Error(p + "/_layerNo", "an attack layer sits above the base layer (1 or more)");
        });
}
