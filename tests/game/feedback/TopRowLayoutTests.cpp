/*
 * Fills the texts at the top of the screen with their longest values, then lays the canvas out at
 * several window sizes and compares rectangles. No frame is run after the texts are set: the
 * layout is forced by hand, so the values written here are the ones measured. Text widths are
 * compared in each box's own units, while screen bounds and overlaps use screen rectangles.
 */
#include "FeedbackLevel.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiLevelProgressManager.h"

using namespace engine;

namespace {

// Both axes must intersect, and the comparisons are strict, so boxes that merely touch do not
// overlap: spans 0 to 10 and 10 to 20 give false.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

using TopRow = FeedbackLevel;

// The caption, the zombie count and the money box share the top of the screen: at the
// record's largest numbers every text fits its box and no box runs under another, on a
// phone, a tall phone, and landscape windows.
TEST_F(TopRow, TheLongestCaptionAndTheLargestSumFitSideBySideOnEveryScreen) {
    BootToLevel();
    SaveManager::Instance()->SaveState.LevelCounter = 1000;
    // Rebuilds the caption from the counter set above; the assertion below makes sure the long
    // text is really in place before anything is measured.
    ui->UiLevelProgressManager()->SetLevelId();
    // The largest value of a signed 32-bit integer, ten digits wide.
    UiObject("ScorePanel/MoneyBackground/MoneyText")->GetComponent<Text>()->SetText("2147483647");
    UiObject("GamePanel/ZombiesLeft")->GetComponent<Text>()->SetText("ZOMBIES LEFT 1000");
    // The button has to be on screen for its rectangle to be part of the overlap checks.
    ui->ShowFinishButton();
    ASSERT_EQ(UiText("GamePanel/LevelCaption"), "LEVEL 1000");

    struct Size {
        int w, h;
    };
    for (Size screen : {Size{540, 960}, Size{540, 1200}, Size{720, 1280}, Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.w << "x" << screen.h);
        Screen::Set(screen.w, screen.h);
        // Without this the rectangles would still belong to the previous size, as no frame runs
        // between the resize and the reads.
        Canvas::ForceUpdateCanvases();
        const UiRect whole{{0, 0}, {static_cast<float>(screen.w), static_cast<float>(screen.h)}};
        auto rectOf = [&](const char* path) { return UiObject(path)->GetComponent<RectTransform>()->screenRect(); };
        for (const char* path : {"GamePanel/LevelCaption", "GamePanel/ZombiesLeft", "ScorePanel/MoneyBackground/MoneyText"}) {
            SCOPED_TRACE(path);
            const RectTransform* rect = UiObject(path)->GetComponent<RectTransform>();
            const Text* text = UiObject(path)->GetComponent<Text>();
            EXPECT_LE(text->preferredWidth(), rect->rect().size().x) << "the text runs out of its box";
            EXPECT_TRUE(whole.Contains(rect->screenRect().min) && whole.Contains(rect->screenRect().max)) << "off the screen";
        }
        EXPECT_FALSE(Overlap(rectOf("GamePanel/LevelCaption"), rectOf("ScorePanel/MoneyBackground")));
        EXPECT_FALSE(Overlap(rectOf("GamePanel/ZombiesLeft"), rectOf("ScorePanel/MoneyBackground")));
        EXPECT_FALSE(Overlap(rectOf("GamePanel/ZombiesLeft"), rectOf("GamePanel/FinishButton")));
        EXPECT_FALSE(Overlap(rectOf("GamePanel/LevelCaption"), rectOf("GamePanel/FinishButton")));
    }
}
