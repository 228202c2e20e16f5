/*
 * Measures the upgrade panels as they are laid out on screen. The test fills the saved inventory,
 * rebuilds the weapon rows from it, then opens each panel alone and compares screen rectangles
 * using RectOf, Inside and Overlap. Order matters: the slots come before the rows, and the layout
 * is forced before a rectangle is read.
 */
#include "UpgradeScreenFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiWeaponUpgrade.h"
#include "game/ui/UiWeaponUpgradeSlot.h"

using engine::GameObject;

namespace {

constexpr glm::vec2 kScreen{540, 960};
constexpr float kSmallestTapPixels = 34;  // a fingertip's worth at this size
constexpr float kSmallestLetterPixels = 14;

engine::UiRect RectOf(const GameObject& go) { return go.GetComponent<engine::RectTransform>()->screenRect(); }

// Half a pixel of slack on each side absorbs rounding: an inner edge at -0.4 still counts as
// inside an outer edge at 0.
bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    return inner.min.x >= outer.min.x - 0.5f && inner.min.y >= outer.min.y - 0.5f && inner.max.x <= outer.max.x + 0.5f &&
           inner.max.y <= outer.max.y + 0.5f;
}

// Rectangles have to share more than half a pixel on both axes, so buttons that merely touch are
// still apart.
bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.min.x < b.max.x - 0.5f && b.min.x < a.max.x - 0.5f && a.min.y < b.max.y - 0.5f && b.min.y < a.max.y - 0.5f;
}

}  // namespace

/// The two upgrade screens in a 540 x 960 window, the weapon screen holding every base
/// weapon: each button inside its panel, a fingertip wide and apart from the others, each
/// label readable and inside, the joystick's resting point (where the keys press) free and
/// the money counter in view.
TEST_F(UpgradeScreens, BothScreensFitAPortraitWindowWithEveryWeaponHeld) {
    for (int t = 0; t < kWeaponTypeCount; ++t) {
        auto slot = std::make_shared<InventorySlot>();
        slot->Weapon = std::make_shared<WeaponSolo>(static_cast<WeaponType>(t));
        slot->IsSlotFull = true;
        Record().Inventory->InventorySlots.push_back(slot);
    }
    ui->UiWeaponUpgrade()->CreateUiWeaponSlots();
    ui->UiWeaponUpgrade()->UpdateUiWeaponSlots();
    world->RunFrames(1);
    struct Case {
        UiPanelType panel;
        size_t buttons;
    };
    // The weapon panel's expected count grows by two buttons for each weapon type held.
    for (Case c : {Case{UiPanelType::PlaceUpgradePlayerPanel, 4}, Case{UiPanelType::PlaceUpgradeWeaponPanel, 3 + 2 * kWeaponTypeCount}}) {
        SCOPED_TRACE(static_cast<int>(c.panel));
        Show(c.panel);
        // No frame runs between Show and the measurements, so the layout has to be brought up to
        // date by hand.
        engine::Canvas::ForceUpdateCanvases();
        GameObject* panel = ui->GetTargetUiPanelObject(c.panel);
        const engine::UiRect frame = RectOf(*panel);
        EXPECT_TRUE(Inside(frame, {{0, 0}, kScreen}));
        EXPECT_FALSE(frame.Contains(kScreen * glm::vec2(0.5f, 0.2f))) << "the joystick's resting point stays free";
        EXPECT_FALSE(Overlap(frame, RectOf(*Find("ScorePanel/MoneyBackground")))) << "the money counter stays in view";
        std::vector<engine::UiRect> buttons;
        for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>()) {
            const engine::UiRect r = RectOf(b->gameObject());
            SCOPED_TRACE(b->gameObject().transform().parent()->gameObject().name());
            EXPECT_TRUE(Inside(r, frame));
            EXPECT_GE(r.size().y, kSmallestTapPixels);
            EXPECT_GE(r.size().x, kSmallestTapPixels);
            // Comparing with the buttons already seen covers each pair once.
            for (const engine::UiRect& other : buttons) EXPECT_FALSE(Overlap(r, other));
            buttons.push_back(r);
        }
        // Without this count, a panel with no buttons would pass the loop above unnoticed.
        EXPECT_EQ(buttons.size(), c.buttons);
        for (engine::Text* text : panel->GetComponentsInChildren<engine::Text>()) {
            SCOPED_TRACE(text->text());
            // Font size times the vertical screen scale gives pixels: size 28 at scale 0.5 is 14,
            // which just passes.
            EXPECT_GE(text->ResolvedFontSize() * text->gameObject().GetComponent<engine::RectTransform>()->screenScale().y,
                      kSmallestLetterPixels);
            EXPECT_TRUE(Inside(RectOf(text->gameObject()), frame));
        }
    }
}
