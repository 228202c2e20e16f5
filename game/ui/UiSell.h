#pragma once
#include <vector>

#include "engine/data/AssetRef.h"
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class UiSellSlot;
class WeaponPriceSettings;
class WeaponSpriteSettings;

/// The sell screen: one row per weapon the player owns, with its price and a sell button.
/// The last weapon cannot be sold.
class UiSell : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiSell> schema);

    /// Throws every row away and builds one per full slot of the saved inventory, in slot
    /// order; with a single weapon left its button is switched off.
    void UpdateUiInventorySlot();

    const std::vector<engine::Ref<UiSellSlot>>& UiSellSlots() const { return _uiSellSlots; }
    engine::Transform* Parent() const { return _parent.Get(); }

    void Start() override;

private:
    engine::Ref<engine::Transform> _parent;
    engine::TemplateRef uiSellSlotTemplate;
    engine::Asset<WeaponPriceSettings> _weaponPriceSettings;
    engine::Asset<WeaponSpriteSettings> _weaponSpriteSettings;
    std::vector<engine::Ref<UiSellSlot>> _uiSellSlots;
    bool _parentNamed = false;  // for the data check: a reference is wired only after it runs
};
