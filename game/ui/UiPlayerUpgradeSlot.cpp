/*
 * Shows one player upgrade and sells its next level, with the saved record as the single source
 * for both. ListOf reduces the differently typed level lists to a pointer to the current index and
 * a list of prices, which the refresh and Buy then treat alike. Buy checks the level and the
 * money, raises the level, applies it to the live player where needed, pays, saves, refreshes the
 * row and starts the celebration. The named button functions and the row's own fallback click all
 * end in Buy.
 */
#include "game/ui/UiPlayerUpgradeSlot.h"

#include <vector>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/DataFault.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerStack.h"
#include "game/ui/UiFeedbackSequence.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiUpgradeMoney.h"
#include "game/weapons/PlayerAttackSystem.h"

namespace {

// Bits of _namedTexts: a row whose data names both texts ends with 1 | 2 = 3.
constexpr unsigned kLevelTextNamed = 1u;
constexpr unsigned kPriceTextNamed = 2u;

/// A row's level list seen the same way whatever its value field is called.
struct LevelList {
    // Points into the saved record, so a write through it changes the saved level; the prices
    // beside it are a copy.
    int* current = nullptr;
    std::vector<int> prices;  // by position

    int count() const { return static_cast<int>(prices.size()); }
};

// Reads nothing but Price from an element, so a list of another element type fits as long as it
// has that member.
template <class L>
LevelList ListOf(std::vector<L>& levels, int& current) {
    LevelList list{&current, {}};
    for (const L& level : levels) list.prices.push_back(level.Price);
    return list;
}

// The one place that pairs a type's list with its saved index. A new upgrade type needs its case
// here, because the callers dereference current straight away.
LevelList ListOf(PlayerUpgradeSettings& s, PlayerUpgradeType type) {
    switch (type) {
        case PlayerUpgradeType::Health: return ListOf(s.MaxHealth, s.CurrentMaxHealthLevel);
        case PlayerUpgradeType::Capacity: return ListOf(s.MaxStackCapacities, s.CurrentMaxStackCapacity);
        case PlayerUpgradeType::Speed: return ListOf(s.MaxSpeed, s.CurrentMaxSpeedLevel);
        case PlayerUpgradeType::Radius: return ListOf(s.MaxRadius, s.CurrentMaxRadiusLevel);
        case PlayerUpgradeType::Profit: return ListOf(s.MaxProfit, s.CurrentMaxProfitLevel);
        case PlayerUpgradeType::WeaponDamage: return ListOf(s.MaxWeaponDamage, s.CurrentMaxWeaponDamageLevel);
        case PlayerUpgradeType::WeaponSpeed: return ListOf(s.MaxWeaponSpeed, s.CurrentMaxWeaponSpeedLevel);
    }
    return {};
}

// Null also when the record holds no player upgrade settings, so one check lets callers
// dereference them. The weapon upgrade settings are not covered, and Buy tests those separately.
SaveState* Record() {
    SaveManager* save = SaveManager::TryInstance();
    return save && save->SaveState.PlayerUpgradeSettings ? &save->SaveState : nullptr;
}

Player* LevelPlayer() {
    LevelReferences* level = LevelReferences::TryInstance();
    return level ? level->Player() : nullptr;
}

/// Every weapon track one step up its damage (or speed) list, base weapons first, a
/// track already at its last level left there.
void RaiseEveryWeaponTrack(WeaponUpgradeSettings& settings, bool damage) {
    // Each track is bounded by its own list: with three levels, index 1 goes to 2 and index 2
    // stays. A negative index or an empty list is left unchanged.
    auto raise = [damage](WeaponUpgradeTrack& track) {
        int& level = damage ? track.CurrentAttackDamageLevel : track.CurrentAttackSpeedLevel;
        const int count = static_cast<int>(damage ? track.AttackDamageLevelsList.size() : track.AttackSpeedLevelsList.size());
        if (level >= 0 && level < count - 1) ++level;
    };
    for (auto& track : settings.WeaponSoloUpgradeData) raise(track);
    for (auto& track : settings.WeaponCraftUpgradeDatas) raise(track);
}

}  // namespace

void UiPlayerUpgradeSlot::Awake() {
    _button = GetComponentInChildren<engine::Button>();
    if (!_button) DataFault::LogOnce(gameObject(), "UiPlayerUpgradeSlot: no active Button on the row or below it; it cannot buy");
    if (!_levelText) DataFault::LogOnce(gameObject(), "UiPlayerUpgradeSlot: _levelText is not set; the level is not shown");
    if (!_priceText) DataFault::LogOnce(gameObject(), "UiPlayerUpgradeSlot: _priceText is not set; the price is not shown");

    // The type is copied into each handler, so a named function buys its own type and ignores
    // _playerUpgradeType.
    auto bind = [this](const char* name, PlayerUpgradeType type) {
        gameObject().functions().Register(*this, name, [this, type](const engine::CallArgument&) { Buy(type); });
    };
    bind("HealthButton", PlayerUpgradeType::Health);
    bind("InventoryCapacityButton", PlayerUpgradeType::Capacity);
    bind("SpeedButton", PlayerUpgradeType::Speed);
    bind("RadiusButton", PlayerUpgradeType::Radius);
    bind("ProfitButton", PlayerUpgradeType::Profit);
    bind("WeaponDamageButton", PlayerUpgradeType::WeaponDamage);
    bind("WeaponSpeedButton", PlayerUpgradeType::WeaponSpeed);
    // One row template serves every type: a button the data binds to nothing buys the
    // row's own upgrade, so a row can never buy another row's level by a copied binding.
    if (engine::Button* button = _button.Get(); button && button->onClickBindings().empty())
        button->onClick.Subscribe(this, [this] { Buy(_playerUpgradeType); });
}

// Money and levels may have changed while the row was off, so it is read again each time it is
// enabled.
void UiPlayerUpgradeSlot::OnEnable() { UpdatePlayerUpgradeButtons(); }

void UiPlayerUpgradeSlot::Start() { UpdatePlayerUpgradeButtons(); }

void UiPlayerUpgradeSlot::UpdatePlayerUpgradeButtons() {
    SaveState* state = Record();
    if (!state) return;
    const LevelList list = ListOf(*state->PlayerUpgradeSettings, _playerUpgradeType);
    const int k = *list.current;
    // The index itself, 0 at the start: the weapon rows count from 1 instead.
    SetLevelText(k);
    engine::Button* button = _button.Get();
    // With prices {0, 50, 120}, index 0 shows 50 and index 1 shows 120, while index 2 is the last
    // and shows "Max". A negative index or an empty list ends here too, which keeps the k + 1
    // lookup below in range.
    if (k < 0 || k >= list.count() - 1) {
        if (button) button->SetInteractable(false);
        SetPriceText("Max");
        return;
    }
    const int price = list.prices[static_cast<size_t>(k + 1)];
    if (button) button->SetInteractable(UiUpgradeMoney::CanPay(state->MoneyAmount, price));
    SetPriceText(price);
}

void UiPlayerUpgradeSlot::HealthButton() { Buy(PlayerUpgradeType::Health); }
void UiPlayerUpgradeSlot::InventoryCapacityButton() { Buy(PlayerUpgradeType::Capacity); }
void UiPlayerUpgradeSlot::SpeedButton() { Buy(PlayerUpgradeType::Speed); }
void UiPlayerUpgradeSlot::RadiusButton() { Buy(PlayerUpgradeType::Radius); }
void UiPlayerUpgradeSlot::ProfitButton() { Buy(PlayerUpgradeType::Profit); }
void UiPlayerUpgradeSlot::WeaponDamageButton() { Buy(PlayerUpgradeType::WeaponDamage); }
void UiPlayerUpgradeSlot::WeaponSpeedButton() { Buy(PlayerUpgradeType::WeaponSpeed); }

// Nothing is changed until the level and money checks have passed, so a refused purchase leaves
// the record as it was.
void UiPlayerUpgradeSlot::Buy(PlayerUpgradeType type) {
    SaveState* state = Record();
    if (!state) return;
    PlayerUpgradeSettings& upgrades = *state->PlayerUpgradeSettings;
    const LevelList list = ListOf(upgrades, type);
    const int k = *list.current;
    // Checked again here because the named functions can be called whatever state the button is
    // in.
    if (k < 0 || k + 1 >= list.count()) return;
    const int price = list.prices[static_cast<size_t>(k + 1)];
    if (!UiUpgradeMoney::CanPay(state->MoneyAmount, price)) return;

    // These two types raise the weapon tracks as well as the player's own level. A record without
    // weapon settings still gets the player level and still pays.
    if (type == PlayerUpgradeType::WeaponDamage || type == PlayerUpgradeType::WeaponSpeed) {
        if (state->WeaponUpgradeSettings) RaiseEveryWeaponTrack(*state->WeaponUpgradeSettings, type == PlayerUpgradeType::WeaponDamage);
    }
    *list.current = k + 1;

    Player* player = LevelPlayer();
    // The new maximum is pushed to the living player at once; without a player the purchase still
    // counts in the record. The index is in range, since prices has one entry for each element of
    // the list.
    if (type == PlayerUpgradeType::Health)
        if (PlayerHealth* health = player ? player->PlayerHealth() : nullptr)
            health->SetPlayerHealth(upgrades.MaxHealth[static_cast<size_t>(k + 1)].MaxHealth);
    if (type == PlayerUpgradeType::Capacity)
        if (PlayerStack* stack = player ? player->PlayerStack() : nullptr)
            stack->CreateStackSlotList(upgrades.MaxStackCapacities[static_cast<size_t>(k + 1)].StackCapacity);

    UiUpgradeMoney::Pay(*state, price, PlayerUpgradeTypeName(type));

    // Comes after CreateStackSlotList above, so the inventory screen is refreshed against the
    // rebuilt stack.
    if (type == PlayerUpgradeType::Capacity)
        if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
            if (::UiInventory* inventory = ui->UiInventory()) inventory->UpdateUiInventorySlot();

    // Saved once the level, the weapon tracks and the payment are all done; an earlier save could
    // store the new level without its price.
    SaveManager::Instance()->Save();
    // Refreshes this row for its own type, even when another type was bought; other rows catch up
    // at their own next refresh.
    UpdatePlayerUpgradeButtons();
    // Radius returns to the weapon upgrade screen together with the two weapon types; the
    // remaining types return to the player screen.
    PlayerUpgradeParticle(type == PlayerUpgradeType::Radius || type == PlayerUpgradeType::WeaponDamage ||
                          type == PlayerUpgradeType::WeaponSpeed);

    if (type == PlayerUpgradeType::WeaponDamage)
        if (PlayerAttackSystem* attack = player ? player->PlayerAttackSystem() : nullptr) attack->OpenCorrectDamageLevelObject();
}

void UiPlayerUpgradeSlot::PlayerUpgradeParticle(bool openWeaponUpgrades) {
    UiFeedbackSequence sequence;
    sequence.ReopenedPanel = openWeaponUpgrades ? UiPanelType::PlaceUpgradeWeaponPanel : UiPanelType::PlaceUpgradePlayerPanel;
    sequence.Play();
}

void UiPlayerUpgradeSlot::SetLevelText(int target) {
    if (engine::Text* text = _levelText.Get()) text->SetText(std::to_string(target));
}

void UiPlayerUpgradeSlot::SetPriceText(int target) {
    if (engine::Text* text = _priceText.Get()) text->SetText(std::to_string(target));
}

void UiPlayerUpgradeSlot::SetPriceText(const std::string& target) {
    if (engine::Text* text = _priceText.Get()) text->SetText(target);
}

void UiPlayerUpgradeSlot::Describe(engine::SchemaBuilder<UiPlayerUpgradeSlot> schema) {
    using engine::LoadContext;
    using S = UiPlayerUpgradeSlot;
    // Builds the reader for one text field; the member pointer and its bit are captured by value,
    // as the outer lambda's parameters are gone by the time the reader runs.
    auto text = [](engine::Ref<engine::Text> S::*member, unsigned named) {
        return [member, named](S& slot, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
            // An explicit null leaves the bit unset, so the check below reports it like an absent
            // field.
            if (!engine::json_access::IsNull(j)) slot._namedTexts |= named;
            return engine::FieldIO<engine::Ref<engine::Text>>::Read(j, slot.*member, ctx, p);
        };
    };
    schema.Field("_playerUpgradeType", &S::_playerUpgradeType)
        .Custom("_levelText", text(&S::_levelText, kLevelTextNamed))
        .Custom("_priceText", text(&S::_priceText, kPriceTextNamed))
        .Check([](const S& slot, LoadContext& ctx, const std::string& p) {
            if (!(slot._namedTexts & kLevelTextNamed)) ctx.Error(p + "/_levelText", "is required: the row shows its level there");
            if (!(slot._namedTexts & kPriceTextNamed)) ctx.Error(p + "/_priceText", "is required: the row shows its price or \"Max\" there");
        });
}
