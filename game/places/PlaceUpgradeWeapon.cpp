/*
 * Copies the attack speed bought for each weapon from the save into float parameters of the
 * character's animator. Start does this once, and Awake registers the same method by name on the
 * game object so that it can be run again. The animator is looked up through LevelReferences on
 * every run; if any link to it is missing, the run changes nothing.
 */
#include "game/places/PlaceUpgradeWeapon.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/DataFault.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"

namespace {

engine::Animator* CharacterAnimator() {
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    PlayerAnimation* animation = player ? player->PlayerAnimation() : nullptr;
    return animation ? animation->Animator() : nullptr;
}

}  // namespace

void PlaceUpgradeWeapon::Awake() {
    Place::Awake();
    gameObject().functions().Register(*this, "UpdateAnimationSpeeds", [this](const engine::CallArgument&) { UpdateAnimationSpeeds(); });
}

void PlaceUpgradeWeapon::Start() { UpdateAnimationSpeeds(); }

void PlaceUpgradeWeapon::UpdateAnimationSpeeds() {
    engine::Animator* animator = CharacterAnimator();
    const WeaponUpgradeSettings* tracks = SaveManager::Instance()->SaveState.WeaponUpgradeSettings.get();
    if (!animator || !tracks) return;
    auto apply = [&](const WeaponUpgradeTrack& track) {
        const int level = track.CurrentAttackSpeedLevel;
        // The level is a zero-based index into the track's list: with three entries, 0 to 2 pass,
        // while 3 is logged and skipped. The return leaves only the lambda, so the remaining
        // weapons are still applied.
        if (level < 0 || level >= static_cast<int>(track.AttackSpeedLevelsList.size())) {
            DataFault::LogOnce(gameObject(), "a weapon's attack speed level has no entry in its AttackSpeedLevelsList; its speed is left as it is");
            return;
        }
        animator->SetFloat(track.AnimSpeedMultiplierParam, track.AttackSpeedLevelsList[static_cast<size_t>(level)].AttackSpeed);
    };
    for (const WeaponSoloUpgradeData& track : tracks->WeaponSoloUpgradeData) apply(track);
    for (const WeaponCraftUpgradeData& track : tracks->WeaponCraftUpgradeDatas) apply(track);
}
