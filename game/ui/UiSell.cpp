/*
 * Builds the sell screen's rows from the saved inventory and checks the screen's data at load. A
 * rebuild has two passes: the first makes and fills a row for a full slot that holds a weapon, the
 * second sets the sell buttons, which depend on the final count of full slots. It runs at Start
 * and again after a sale, when the row that was pressed calls back into it. Missing pictures and
 * prices are logged without stopping the build.
 */
#include "game/ui/UiSell.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiRowTemplate.h"
#include "game/ui/UiSellSlot.h"
#include "game/weapons/WeaponCatalog.h"

void UiSell::Start() { UpdateUiInventorySlot(); }

void UiSell::UpdateUiInventorySlot() {
    // Cleared before the checks below, so a rebuild that gives up leaves no references to the
    // previous rows.
    _uiSellSlots.clear();
    engine::Transform* parent = _parent.Get();
    if (!parent || !uiSellSlotTemplate) {
        DataFault::LogOnce(gameObject(), "UiSell: _parent or uiSellSlotTemplate is missing; no rows");
        return;
    }
    // Destruction waits for the frame's end; the sale that calls this is the row itself.
    for (engine::Transform* child : parent->children()) engine::Destroy(&child->gameObject());

    const SaveState& save = SaveManager::Instance()->SaveState;
    // Counts the whole inventory before any button is set. With two full slots both priced rows
    // can be sold; after one sale the rebuild counts 1 and the remaining button goes off.
    int fullSlots = 0;
    std::vector<bool> priced;  // beside _uiSellSlots: rows whose price is known
    for (const auto& slot : save.Inventory->InventorySlots) {
        if (!slot || !slot->IsSlotFull) continue;
        ++fullSlots;
        if (!slot->Weapon) continue;  // a full flag without a weapon: nothing to show or sell
        engine::GameObject* row = engine::Instantiate(*uiSellSlotTemplate, parent);
        if (!row) continue;
        row->transform().SetLocalScale(glm::vec3(1.0f));
        UiSellSlot* ui = row->GetComponent<UiSellSlot>();
        if (!ui) {
            DataFault::LogOnce(gameObject(), "UiSell: the row template carries no UiSellSlot");
            continue;
        }
        // Nothing below skips the row any more, so this list and `priced` grow together and index
        // i means the same row in both.
        _uiSellSlots.emplace_back(ui);
        ui->_activeWeapon = slot->Weapon;
        const Weapon& weapon = *slot->Weapon;
        std::string sprite = _weaponSpriteSettings ? _weaponSpriteSettings->SpriteOf(weapon, 0) : std::string();
        if (sprite.empty()) DataFault::LogOnce(gameObject(), "UiSell: no picture for " + weapon.WeaponName + " in _weaponSpriteSettings");
        ui->SetImageSprite(sprite);
        // Any negative price means unknown: the row shows 0 and its button stays off. A real price
        // of 0 counts as known and can be sold.
        const int price = _weaponPriceSettings ? _weaponPriceSettings->PurchasePriceOf(weapon) : -1;
        if (price < 0)
            DataFault::LogOnce(gameObject(), "UiSell: no price for " + weapon.WeaponName + " in _weaponPriceSettings; it cannot be sold");
        ui->SetPrice(price < 0 ? 0 : price);
        priced.push_back(price >= 0);
    }

    for (size_t i = 0; i < _uiSellSlots.size(); ++i)
        if (engine::Button* button = _uiSellSlots[i]->SellButtonOfRow())
            // The last weapon stays: the character must always have something to fight with.
            // A weapon of unknown price is not sold either, or it would go for nothing.
            button->SetInteractable(fullSlots != 1 && priced[i]);
}

void UiSell::Describe(engine::SchemaBuilder<UiSell> schema) {
    using engine::LoadContext;
    using U = UiSell;
    schema
        .Custom("_parent",
                [](U& u, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    // Notes only that the data gave a value, not that it leads to an object.
                    u._parentNamed = !j.is_null();
                    return engine::FieldIO<engine::Ref<engine::Transform>>::Read(j, u._parent, ctx, p);
                })
        .Field("uiSellSlotTemplate", &U::uiSellSlotTemplate)
        .Field("_weaponPriceSettings", &U::_weaponPriceSettings)
        .Field("_weaponSpriteSettings", &U::_weaponSpriteSettings)
        .Check([](const U& u, LoadContext& ctx, const std::string& p) {
            if (!u._parentNamed) ctx.Error(p + "/_parent", "is required: the rows are built under it");
            if (!u._weaponPriceSettings) ctx.Error(p + "/_weaponPriceSettings", "is required: the rows show and pay its prices");
            if (!u._weaponSpriteSettings) ctx.Error(p + "/_weaponSpriteSettings", "is required: the rows take their pictures from it");
            if (!u.uiSellSlotTemplate) {
                ctx.Error(p + "/uiSellSlotTemplate", "is required: the screen builds its rows from it");
                return;
            }
            // Reached only with a template set, because the argument dereferences it.
            UiRowTemplate row(*u.uiSellSlotTemplate);
            if (!row.Has<UiSellSlot>()) ctx.Error(p + "/uiSellSlotTemplate", row.Name() + " carries no UiSellSlot on its root");
            if (!row.FirstActiveButton())
                ctx.Error(p + "/uiSellSlotTemplate", row.Name() + " has no switched-on Button: nothing sells the weapon");
        });
}
