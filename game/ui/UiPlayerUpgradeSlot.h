#pragma once
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/PlayerUpgradeType.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

/// One row of the player upgrades: the current level of its upgrade, the next level's
/// price and a buy button that is only pressable while the money covers that price.
/// Everything it shows is read from the saved record at its last refresh.
class UiPlayerUpgradeSlot : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiPlayerUpgradeSlot> schema);

    /// Level, price (or "Max") and the button's state, from the saved record now.
    void UpdatePlayerUpgradeButtons();

    // The purchases, one per upgrade type; each buys the next level of its own type
    // whichever row calls it.
    void HealthButton();
    void InventoryCapacityButton();
    void SpeedButton();
    void RadiusButton();
    void ProfitButton();
    void WeaponDamageButton();
    void WeaponSpeedButton();

    /// The one-second celebration; it comes back to the weapon upgrade screen when asked,
    /// else to the player upgrade screen.
    void PlayerUpgradeParticle(bool openWeaponUpgrades);

    void SetLevelText(int target);
    void SetPriceText(int target);
    void SetPriceText(const std::string& target);

    PlayerUpgradeType UpgradeType() const { return _playerUpgradeType; }
    engine::Button* BuyButton() const { return _button.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void Buy(PlayerUpgradeType type);

    PlayerUpgradeType _playerUpgradeType = PlayerUpgradeType::Health;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _priceText;
    engine::Ref<engine::Button> _button;
    /// Which of the two texts the data named, across a template and its overrides, so the
    /// data check can tell a forgotten reference from one still to be wired.
    unsigned _namedTexts = 0;
};
