#include "ScreenFixture.h"
#include "engine/ui/Text.h"
#include "game/ui/UiInventory.h"
#include "game/ui/UiSell.h"
#include "game/ui/UiWeaponCraftManager.h"

using namespace engine;

namespace {

constexpr glm::vec2 kScreen{540, 960};
constexpr float kSmallestTapPixels = 34;   // a fingertip's worth at this size
constexpr float kSmallestLetterPixels = 14;

/// The shipped screens laid out in a 540 x 960 window with a full inventory of the largest
/// capacity, read back as screen rectangles.
class ScreenLayout : public ScreenFixture {
protected:
    void FillLargestInventory() {
        std::vector<std::shared_ptr<Weapon>> weapons;
        for (int t = 0; t < kWeaponTypeCount; ++t) weapons.push_back(Solo(static_cast<WeaponType>(t)));
        for (WeaponCraftType t : {WeaponCraftType::MingiunShovel, WeaponCraftType::WheelChairBattery, WeaponCraftType::BatteryOil})
            weapons.push_back(Craft(t));
        SetInventory(weapons);
    }
    static UiRect RectOf(const GameObject& go) { return go.GetComponent<RectTransform>()->screenRect(); }
    static bool Inside(const UiRect& inner, const UiRect& outer) {
        return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
               inner.max.y <= outer.max.y + 0.5f;
    }
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
    }
    /// Every shown button of the panel: inside the panel, big enough to tap, apart from the
    /// others; every label big enough to read and inside its panel.
    void ExpectUsable(GameObject* panel, size_t expectedButtons) {
        Canvas::ForceUpdateCanvases();
        const UiRect frame = RectOf(*panel);
        EXPECT_TRUE(Inside(frame, {{0, 0}, kScreen}));
        EXPECT_FALSE(frame.Contains(kScreen * glm::vec2(0.5f, 0.2f))) << "the joystick's resting point stays free";
        // The money counter is drawn over the place screens: it must not hide any of them.
        Transform* counter = ui->gameObject().transform().Find("ScorePanel/MoneyBackground");
        ASSERT_NE(counter, nullptr);
        EXPECT_FALSE(Overlap(frame, RectOf(counter->gameObject()))) << "the money counter covers the screen's top";
        std::vector<UiRect> buttons;
        for (Button* b : panel->GetComponentsInChildren<Button>()) {
            if (b->gameObject().IsMarkedForDestroy() || b->gameObject().transform().parent()->gameObject().IsMarkedForDestroy())
                continue;
            const UiRect r = RectOf(b->gameObject());
            SCOPED_TRACE(b->gameObject().name());
            EXPECT_TRUE(Inside(r, frame));
            EXPECT_GE(r.size().y, kSmallestTapPixels);
            EXPECT_GE(r.size().x, kSmallestTapPixels);
            for (const UiRect& other : buttons) EXPECT_FALSE(Overlap(r, other));
            buttons.push_back(r);
        }
        EXPECT_EQ(buttons.size(), expectedButtons);
        for (Text* text : panel->GetComponentsInChildren<Text>()) {
            SCOPED_TRACE(text->text());
            EXPECT_GE(text->ResolvedFontSize() * text->gameObject().GetComponent<RectTransform>()->screenScale().y,
                      kSmallestLetterPixels);
            EXPECT_TRUE(Inside(RectOf(text->gameObject()), frame));
        }
    }
};

TEST_F(ScreenLayout, EveryScreenFitsTenWeaponsInAPortraitWindowWithButtonsAFingerCanHit) {
    BootToLevel();
    FillLargestInventory();
    ui->UiInventory()->UpdateUiInventorySlot();
    ui->UiSell()->UpdateUiInventorySlot();
    world->RunFrames(1);

    GameObject* craft = Panel(UiPanelType::PlaceCraftPanel);
    ui->OpenUiPanel(UiPanelType::PlaceCraftPanel, true);
    {
        SCOPED_TRACE("merge area");
        ui->UiWeaponCraftManager()->MergePanelButton();
        craft->transform().Find("Areas/InventoryArea")->gameObject().SetActive(false);  // the area behind, out of the count
        ExpectUsable(craft, 2 + 4 + 1);  // tabs, four arrows, MERGE
        craft->transform().Find("Areas/InventoryArea")->gameObject().SetActive(true);
    }
    {
        SCOPED_TRACE("inventory area");
        ui->UiWeaponCraftManager()->InventoryPanelButton();
        world->RunFrames(1);
        craft->transform().Find("Areas/MergeArea")->gameObject().SetActive(false);
        ExpectUsable(craft, 2 + 10);  // tabs, one EQUIP per weapon
        craft->transform().Find("Areas/MergeArea")->gameObject().SetActive(true);
    }
    {
        SCOPED_TRACE("sell screen");
        ui->OpenUiPanel(UiPanelType::PlaceSellerPanel, true);
        ExpectUsable(Panel(UiPanelType::PlaceSellerPanel), 10);
    }
}

}  // namespace
