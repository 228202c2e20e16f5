#pragma once
#include <memory>
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class Weapon;

/// One row of the sell screen: a weapon's picture, its price and the button that sells it.
class UiSellSlot : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiSellSlot> schema);

    /// The row's sell button: the first switched-on button on the row or below it.
    engine::Ref<engine::Button> SellButtonRef;

    /// Bursts ten coins toward the money counter (the price is paid when the tenth lands),
    /// takes the weapon out of the inventory, saves, and rebuilds both weapon lists.
    /// Bound by data to the row's button as "SellButton".
    void SellButton();
    /// The price, shown in plain decimal digits.
    void SetPrice(int targetValue);
    void SetImageSprite(const std::string& sprite);
    void SetActiveWeapon(std::shared_ptr<Weapon> newWeapon) { _activeWeapon = std::move(newWeapon); }
    int Price() const { return _price; }
    const std::shared_ptr<Weapon>& ActiveWeapon() const { return _activeWeapon; }
    engine::Image* Image() const { return _image.Get(); }
    engine::Text* PriceText() const { return _priceText.Get(); }
    /// SellButtonRef, found now if the row was built under a hidden panel and has not woken yet.
    engine::Button* SellButtonOfRow();

    void Awake() override;

private:
    friend class UiSell;  // the list manager fills the row's weapon as it builds it

    engine::Ref<engine::Image> _image;
    std::shared_ptr<Weapon> _activeWeapon;
    int _price = 0;
    engine::Ref<engine::Text> _priceText;
    unsigned _namedFields = 0;  // which required fields the data named, for the check
};
