/*
 * Ends a running level as won when the player touches the gate, and reports a gate without a
 * usable trigger volume at load.
 */
#include "game/finish/FinishGate.h"

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "game/core/LevelManager.h"
#include "game/finish/TriggerVolumeCheck.h"
#include "game/framework/VibrationSystemManager.h"
#include "game/player/Player.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::VibrationSystem::HapticPattern;
using Zanthe::VibrationSystem::VibrationSystemManager;

void FinishGate::OnTriggerEnter(engine::Collider& other) {
    if (LevelManager::CurrentLevelState != LevelState::LevelStarted) return;
    // The player is known by its component, not by a tag as in Door, so the touching collider must
    // sit on the object that carries Player.
    if (!other.gameObject().GetComponent<Player>()) return;
    LevelManager::Instance()->InvokeOnLevelFinished(true);
    VibrationSystemManager::Vibrate(HapticPattern::Success);
    Zanthe::UiSystem::UiManagerSystem::Instance()->OpenUiPanel(UiPanelType::SuccessPanel, true);
}

void FinishGate::Describe(engine::SchemaBuilder<FinishGate> schema) {
    schema.Check([](const FinishGate& gate, engine::LoadContext& ctx, const std::string& p) {
        RequireTriggerVolume(gate, ctx, p, "FinishGate");
    });
}
