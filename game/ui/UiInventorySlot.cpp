/*
 * Equips the weapon held by one inventory row and plays the feedback for it. Awake registers
 * EquipButton under the name that data binds to; a press looks up the level's player, hands the
 * weapon over, then plays the sound and the feedback sequence. The weapon has to be set
 * beforehand, by SetActiveWeapon or by UiInventory as a friend; until then a press does nothing.
 */
#include "game/ui/UiInventorySlot.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "engine/ui/Image.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/LevelReferences.h"
#include "game/player/Player.h"
#include "game/ui/UiFeedbackSequence.h"
#include "game/weapons/PlayerAttackSystem.h"

void UiInventorySlot::Awake() {
    gameObject().functions().Register(*this, "EquipButton", [this](const engine::CallArgument&) { EquipButton(); });
}

void UiInventorySlot::EquipButton() {
    if (!_activeWeapon) return;
    // Each lookup passes null on, so the one check below covers a missing level, player or attack
    // system.
    LevelReferences* level = LevelReferences::TryInstance();
    ::Player* player = level ? level->Player() : nullptr;
    PlayerAttackSystem* attack = player ? player->PlayerAttackSystem() : nullptr;
    if (!attack) {
        // Celebrating an equip that did not happen would tell the player it worked.
        DataFault::LogOnce(gameObject(), "UiInventorySlot: no character with a PlayerAttackSystem to equip the weapon on");
        return;
    }
    attack->SetActiveWeapon(_activeWeapon);
    GameSound::Play(SoundEvent::Equip);
    PlayerUpgradeParticle();
}

void UiInventorySlot::PlayerUpgradeParticle() {
    UiFeedbackSequence sequence;
    sequence.ReopenedPanel = UiPanelType::PlaceCraftPanel;
    sequence.PanelFirst = true;
    sequence.Play();
}

void UiInventorySlot::SetImageSprite(const std::string& sprite) {
    if (engine::Image* image = _image.Get()) image->SetSprite(sprite);
    else DataFault::LogOnce(gameObject(), "UiInventorySlot: the row has no _image to show its weapon in");
}

void UiInventorySlot::Describe(engine::SchemaBuilder<UiInventorySlot> schema) {
    using engine::LoadContext;
    using S = UiInventorySlot;
    constexpr unsigned kImage = 1;
    schema
        .Custom("_image",
                [](S& slot, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    // Set before the read, so the flag says that the data named the field, not
                    // that the reference was resolved; an explicit null counts as not named.
                    if (!j.is_null()) slot._namedFields |= kImage;
                    return engine::FieldIO<engine::Ref<engine::Image>>::Read(j, slot._image, ctx, p);
                })
        .Check([](const S& slot, LoadContext& ctx, const std::string& p) {
            if (!(slot._namedFields & kImage)) ctx.Error(p + "/_image", "is required: the row shows its weapon's picture there");
        });
}
