#pragma once
#include <memory>
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/weapons/Weapon.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct WeaponSoloUpgradeData;

/// One base weapon's row on the weapon upgrade screen: its picture at its damage level
/// and the attack speed and attack damage tracks, each with level, next price and a buy
/// button. The list manager fills it; the row only buys.
class UiWeaponUpgradeSlot : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiWeaponUpgradeSlot> schema);

    /// The base weapon of the upgrade track the row was made for (a copy of the track's
    /// record, not the inventory's weapon).
    std::shared_ptr<::Weapon> Weapon;
    engine::Ref<engine::Button> SpeedButtonRef;
    engine::Ref<engine::Button> DamageButtonRef;

    /// Buy the next level of the row's speed or damage track. Bound to the two buttons.
    void SpeedButton();
    void DamageButton();
    /// The one-second celebration; input comes back with the effect, at 0.3 s.
    void PlayerUpgradeParticle();

    void SetImageSprite(const std::string& picture);
    void SetSpeedLevelText(const std::string& text);
    void SetDamageLevelText(const std::string& text);
    void SetSpeedPriceText(const std::string& text);
    void SetDamagePriceText(const std::string& text);

    engine::Image* ImageRef() const { return _image.Get(); }
    engine::Text* SpeedLevelText() const { return _speedLevelText.Get(); }
    engine::Text* SpeedPriceText() const { return _speedPriceText.Get(); }
    engine::Text* DamageLevelText() const { return _damageLevelText.Get(); }
    engine::Text* DamagePriceText() const { return _damagePriceText.Get(); }
    /// The row's upgrade track in the saved record, or null.
    WeaponSoloUpgradeData* Track() const;

    void Awake() override;

private:
    void Buy(bool damage);

    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _speedLevelText;
    engine::Ref<engine::Text> _speedPriceText;
    engine::Ref<engine::Text> _damageLevelText;
    engine::Ref<engine::Text> _damagePriceText;
    /// Which references the data named, across a template and its overrides, so the data
    /// check can tell a forgotten one from one still to be wired.
    unsigned _namedFields = 0;
};
