/*
 * Turns a press on one sell row into a sale. UiSell fills the row with its weapon, picture and
 * price beforehand, and the price stored here is the one paid. The sale changes the saved
 * inventory first and then has both weapon lists rebuilt from it, so the slot must be empty before
 * they are asked.
 */
#include "game/ui/UiSellSlot.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/GameSound.h"
#include "game/core/DataFault.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiRowTemplate.h"
#include "game/ui/UiScoreManager.h"
#include "game/ui/UiSell.h"

using Zanthe::UiSystem::UiManagerSystem;

void UiSellSlot::Awake() {
    SellButtonRef = UiRowTemplate::FirstActiveButton(gameObject());
    gameObject().functions().Register(*this, "SellButton", [this](const engine::CallArgument&) { SellButton(); });
}

engine::Button* UiSellSlot::SellButtonOfRow() {
    // A row without a switched-on button stays unresolved, so each call searches again and returns
    // null until one is found.
    if (!SellButtonRef) SellButtonRef = UiRowTemplate::FirstActiveButton(gameObject());
    return SellButtonRef.Get();
}

void UiSellSlot::SellButton() {
    UiManagerSystem* ui = UiManagerSystem::TryInstance();
    Zanthe::UiSystem::UiScoreManager* score = ui ? ui->UiScoreManager() : nullptr;
    if (!score) {
        // Without the counter the coins would never land and the price never be paid:
        // keeping the weapon is better than losing it for nothing.
        DataFault::LogOnce(gameObject(), "UiSellSlot: no UiScoreManager on the UI root to pay the sale; nothing is sold");
        return;
    }
    // Uses the row's position while the row still exists. The price travels as a plain number, so
    // the payment does not depend on the row afterwards.
    score->SendMultipleCoinImagesToMoneyScoreImage(transform().position(), _price);
    PlayStats::Current().WeaponSold();
    GameSound::Play(SoundEvent::Sale);

    SaveManager* saveManager = SaveManager::Instance();
    SaveState& save = saveManager->SaveState;
    if (_activeWeapon && (_activeWeapon->IsSolo() || _activeWeapon->IsCraft()))
        for (const auto& slot : save.Inventory->InventorySlots) {
            // The first slot holding a weapon of the same kind and type, which need not be
            // the row's own when two of a kind are owned.
            if (!slot || !slot->Weapon || !slot->Weapon->SameWeaponAs(*_activeWeapon)) continue;
            // Flag and weapon go together: the sell list skips a slot by its flag, while the craft
            // screen's list looks only at the weapon.
            slot->IsSlotFull = false;
            slot->Weapon.reset();
            break;
        }
    saveManager->Save();

    // `ui` needs no check here, since `score` could only be found through it.
    if (::UiSell* sell = ui->UiSell()) sell->UpdateUiInventorySlot();
    if (::UiInventory* inventory = ui->UiInventory()) inventory->UpdateUiInventorySlot();

    // `save` refers to the manager's own record, so the replaced inventory is what the second Save
    // writes.
    save.Inventory = save.GetUpdatedInventoryList();
    saveManager->Save();
}

void UiSellSlot::SetPrice(int targetValue) {
    // Kept even when there is no text to show it, because SellButton pays from this field.
    _price = targetValue;
    if (engine::Text* text = _priceText.Get()) text->SetText(std::to_string(targetValue));
    else DataFault::LogOnce(gameObject(), "UiSellSlot: the row has no _priceText to show its price in");
}

void UiSellSlot::SetImageSprite(const std::string& sprite) {
    if (engine::Image* image = _image.Get()) image->SetSprite(sprite);
    else DataFault::LogOnce(gameObject(), "UiSellSlot: the row has no _image to show its weapon in");
}

void UiSellSlot::Describe(engine::SchemaBuilder<UiSellSlot> schema) {
    using engine::LoadContext;
    using S = UiSellSlot;
    constexpr unsigned kImage = 1, kPriceText = 2;
    // Makes a reader that sets the field's bit when the data gives a non-null value. With only the
    // picture named the bits are 1, and 1 & 2 is 0, so the check reports `_priceText`; with both
    // named they are 3.
    auto named = [](auto S::*member, unsigned bit) {
        return [member, bit](S& slot, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            if (!j.is_null()) slot._namedFields |= bit;
            using M = std::remove_reference_t<decltype(slot.*member)>;
            return engine::FieldIO<M>::Read(j, slot.*member, ctx, p);
        };
    };
    schema.Custom("_image", named(&S::_image, kImage))
        .Custom("_priceText", named(&S::_priceText, kPriceText))
        .Check([](const S& slot, LoadContext& ctx, const std::string& p) {
            if (!(slot._namedFields & kImage)) ctx.Error(p + "/_image", "is required: the row shows its weapon's picture there");
            if (!(slot._namedFields & kPriceText)) ctx.Error(p + "/_priceText", "is required: the row shows its price there");
        });
}
