/*
 * Runs one row of the weapon upgrade screen: it shows what the list manager writes into it and
 * carries out a purchase when a button is pressed. Both presses lead to Buy, which finds the row's
 * track in the saved record, raises the level, pays, saves and then has the manager rebuild all
 * rows, this one included. The references the row needs are listed once in kRequired, which serves
 * both the log messages in Awake and the data check in Describe.
 */
#include "game/ui/UiWeaponUpgradeSlot.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/DataFault.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/ui/UiFeedbackSequence.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiUpgradeMoney.h"
#include "game/ui/UiWeaponUpgrade.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/WeaponUpgradeSettings.h"

namespace {

// One bit per reference, so that _namedFields can hold any combination of them.
enum NamedField : unsigned {
    kImage = 1u << 0,
    kSpeedLevelText = 1u << 1,
    kSpeedPriceText = 1u << 2,
    kDamageLevelText = 1u << 3,
    kDamagePriceText = 1u << 4,
    kSpeedButtonRef = 1u << 5,
    kDamageButtonRef = 1u << 6,
};

struct RequiredField {
    const char* name;
    unsigned bit;
    const char* why;
};

// Awake pairs these entries by position with its own array, so both must keep the same order and
// length. The names are also used as the last part of the path in data errors and should match the
// schema's keys.
constexpr RequiredField kRequired[] = {
    {"_image", kImage, "the row shows the weapon's picture there"},
    {"_speedLevelText", kSpeedLevelText, "the row shows the attack speed level there"},
    {"_speedPriceText", kSpeedPriceText, "the row shows the next speed price, \"Max\" or \"-\" there"},
    {"_damageLevelText", kDamageLevelText, "the row shows the attack damage level there"},
    {"_damagePriceText", kDamagePriceText, "the row shows the next damage price, \"Max\" or \"-\" there"},
    {"SpeedButtonRef", kSpeedButtonRef, "the row buys speed levels with it"},
    {"DamageButtonRef", kDamageButtonRef, "the row buys damage levels with it"},
};

}  // namespace

void UiWeaponUpgradeSlot::Awake() {
    const bool present[] = {bool(_image),           bool(_speedLevelText), bool(_speedPriceText), bool(_damageLevelText),
                            bool(_damagePriceText), bool(SpeedButtonRef),  bool(DamageButtonRef)};
    // A missing reference is only logged. The row keeps working without it, since the setters and
    // the manager's refresh test each reference before use.
    for (size_t i = 0; i < std::size(kRequired); ++i)
        if (!present[i])
            DataFault::LogOnce(gameObject(), std::string("UiWeaponUpgradeSlot: ") + kRequired[i].name + " is not set; " + kRequired[i].why);
    gameObject().functions().Register(*this, "SpeedButton", [this](const engine::CallArgument&) { SpeedButton(); });
    gameObject().functions().Register(*this, "DamageButton", [this](const engine::CallArgument&) { DamageButton(); });
}

// Gives null when the row has no weapon, when the weapon is not a WeaponSolo, or when there is no
// save manager or upgrade settings. A track that is found belongs to the saved record, so writing
// through it changes the player's progress.
WeaponSoloUpgradeData* UiWeaponUpgradeSlot::Track() const {
    const auto* solo = dynamic_cast<const WeaponSolo*>(Weapon.get());
    SaveManager* save = SaveManager::TryInstance();
    WeaponUpgradeSettings* settings = save ? save->SaveState.WeaponUpgradeSettings.get() : nullptr;
    return solo && settings ? settings->FindSolo(solo->WeaponTypeF()) : nullptr;
}

void UiWeaponUpgradeSlot::SpeedButton() { Buy(false); }

void UiWeaponUpgradeSlot::DamageButton() { Buy(true); }

void UiWeaponUpgradeSlot::Buy(bool damage) {
    WeaponSoloUpgradeData* track = Track();
    if (!track) return;
    // A reference into the saved track, so the increment further down is the actual upgrade.
    int& level = damage ? track->CurrentAttackDamageLevel : track->CurrentAttackSpeedLevel;
    const int count = static_cast<int>(damage ? track->AttackDamageLevelsList.size() : track->AttackSpeedLevelsList.size());
    // The button may still show an older state, so the limits are tested again here. With three
    // entries, level 1 may rise to 2, but level 2 stops because 3 >= 3; an empty list stops at
    // level 0.
    if (level < 0 || level + 1 >= count) return;
    const int price = damage ? track->AttackDamageLevelsList[static_cast<size_t>(level + 1)].Price
                             : track->AttackSpeedLevelsList[static_cast<size_t>(level + 1)].Price;
    // Track has already found a save manager, or this line would not be reached.
    SaveManager* save = SaveManager::Instance();
    // The last point at which the purchase can be refused; nothing has been changed up to here.
    if (!UiUpgradeMoney::CanPay(save->SaveState.MoneyAmount, price)) return;

    // The price had to be read before this, because afterwards level + 1 names the entry after the
    // one being bought.
    ++level;
    // Only damage levels concern the player's attack object. If any link in this chain is absent
    // the step is skipped and the purchase still goes through.
    if (damage)
        if (LevelReferences* refs = LevelReferences::TryInstance())
            if (Player* player = refs->Player())
                if (PlayerAttackSystem* attack = player->PlayerAttackSystem()) attack->OpenCorrectDamageLevelObject();

    // The row goes with the rebuild below: what it needs afterwards is copied first.
    const std::string name = track->WeaponSolo.WeaponName + (damage ? " damage" : " speed");
    UiUpgradeMoney::Pay(save->SaveState, price, name);
    // Saving comes after both the new level and the payment, so the two are written together.
    save->Save();
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
        if (::UiWeaponUpgrade* screen = ui->UiWeaponUpgrade()) {
            // Rebuilding alone would leave button states and "Max" unset, so the refresh must
            // follow. It covers all rows because the money spent can put other upgrades out of
            // reach. This row is destroyed only at the end of the frame, so the call below still
            // runs on a live object.
            screen->CreateUiWeaponSlots();
            screen->UpdateUiWeaponSlots();
        }
    PlayerUpgradeParticle();
}

void UiWeaponUpgradeSlot::PlayerUpgradeParticle() {
    UiFeedbackSequence sequence;
    sequence.ReopenedPanel = UiPanelType::PlaceUpgradeWeaponPanel;
    sequence.InputReturnsWithEffect = true;
    sequence.Play();
}

// Does nothing when the reference is unset or its target is gone; the text setters below behave
// the same.
void UiWeaponUpgradeSlot::SetImageSprite(const std::string& picture) {
    if (engine::Image* image = _image.Get()) image->SetSprite(picture);
}

void UiWeaponUpgradeSlot::SetSpeedLevelText(const std::string& text) {
    if (engine::Text* t = _speedLevelText.Get()) t->SetText(text);
}

void UiWeaponUpgradeSlot::SetDamageLevelText(const std::string& text) {
    if (engine::Text* t = _damageLevelText.Get()) t->SetText(text);
}

void UiWeaponUpgradeSlot::SetSpeedPriceText(const std::string& text) {
    if (engine::Text* t = _speedPriceText.Get()) t->SetText(text);
}

void UiWeaponUpgradeSlot::SetDamagePriceText(const std::string& text) {
    if (engine::Text* t = _damagePriceText.Get()) t->SetText(text);
}

void UiWeaponUpgradeSlot::Describe(engine::SchemaBuilder<UiWeaponUpgradeSlot> schema) {
    using engine::LoadContext;
    using S = UiWeaponUpgradeSlot;
    // Makes the reader for one reference: it notes in _namedFields that the data gave a value
    // other than null, then reads as usual. The member's type is deduced, so the same lambda
    // serves images, texts and buttons.
    auto named = [](auto S::*member, unsigned bit) {
        return [member, bit](S& slot, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            if (!engine::json_access::IsNull(j)) slot._namedFields |= bit;
            using M = std::remove_reference_t<decltype(slot.*member)>;
            return engine::FieldIO<M>::Read(j, slot.*member, ctx, p);
        };
    };
    schema.Custom("_image", named(&S::_image, kImage))
        .Custom("_speedLevelText", named(&S::_speedLevelText, kSpeedLevelText))
        .Custom("_speedPriceText", named(&S::_speedPriceText, kSpeedPriceText))
        .Custom("_damageLevelText", named(&S::_damageLevelText, kDamageLevelText))
        .Custom("_damagePriceText", named(&S::_damagePriceText, kDamagePriceText))
        .Custom("SpeedButtonRef", named(&S::SpeedButtonRef, kSpeedButtonRef))
        .Custom("DamageButtonRef", named(&S::DamageButtonRef, kDamageButtonRef))
        .Check([](const S& slot, LoadContext& ctx, const std::string& p) {
            // Reports each reference whose bit is missing. If only _image (1) and SpeedButtonRef
            // (32) were named, the flags are 33, and 33 & 64 is 0, so DamageButtonRef is among the
            // errors.
            for (const RequiredField& field : kRequired)
                if (!(slot._namedFields & field.bit)) ctx.Error(p + "/" + field.name, std::string("is required: ") + field.why);
        });
}
