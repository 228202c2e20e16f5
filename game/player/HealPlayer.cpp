/*
 * Starts a short tween to full health when the tagged character enters. The tween's getter and
 * setter look the health up afresh on each call instead of keeping a pointer, so a character that
 * disappears during the refill is simply skipped.
 */
#include "game/player/HealPlayer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"

namespace {

PlayerHealth* LevelPlayerHealth() {
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    return player ? player->PlayerHealth() : nullptr;
}

}  // namespace

void HealPlayer::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("_Player")) return;
    PlayerHealth* health = LevelPlayerHealth();
    if (!health) return;
    // FullHealth is read once, at the touch; a change to it during the refill is not followed.
    engine::Tweens::To<int>(
        [] {
            const PlayerHealth* h = LevelPlayerHealth();
            return h ? h->Health() : 0;
        },
        [](int value) {
            if (PlayerHealth* h = LevelPlayerHealth()) h->SetPlayerHealth(value);
        },
        health->FullHealth(), 0.2f, engine::Ref<engine::Object>(this));
}
