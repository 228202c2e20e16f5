#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

glm::vec2 Pos(const RectTransform* r) { return glm::vec2(r->transform().position()); }

#define EXPECT_VEC2(actual, ex, ey)              \
    do {                                         \
        const glm::vec2 v_ = (actual);           \
        EXPECT_NEAR(v_.x, (ex), 1e-3f) << #actual; \
        EXPECT_NEAR(v_.y, (ey), 1e-3f) << #actual; \
    } while (0)

TEST_F(UiTest, CanvasScalesFromItsReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match, scale;
    };
    const Case cases[] = {
        {540, 960, 0.5f, 0.5f},      // the game's window: half the design size
        {1080, 1920, 0.5f, 1.0f},
        {1080, 1080, 0.0f, 1.0f},    // by width
        {1080, 1080, 1.0f, 0.5625f}, // by height
        {1080, 1080, 0.5f, 0.75f},   // halfway in log space
    };
    for (const Case& c : cases) {
        Screen::Set(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        Canvas::ForceUpdateCanvases();
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        const UiRect screen = root->GetComponent<RectTransform>()->screenRect();
        EXPECT_VEC2(screen.min, 0.0f, 0.0f);
        EXPECT_VEC2(screen.max, static_cast<float>(c.width), static_cast<float>(c.height));
    }
    Screen::Set(540, 960);
}

TEST_F(UiTest, ElementPositionIsTheScreenPixelOfItsPivot) {
    // Designed at 1080 x 1920: 40 units in from the top-right corner, 200 x 100.
    RectTransform* badge = AddRect(root, "Badge", {-40, -40}, {200, 100});
    badge->SetAnchors({1, 1}, {1, 1});
    badge->SetPivot({1, 1});
    // Stretched inside it with a 10-unit margin.
    RectTransform* inner = AddRect(&badge->gameObject(), "Inner", {0, 0}, {-20, -20});
    inner->SetAnchors({0, 0}, {1, 1});

    EXPECT_VEC2(Pos(badge), 520.0f, 940.0f);
    EXPECT_VEC2(badge->screenRect().min, 420.0f, 890.0f);
    EXPECT_VEC2(inner->screenRect().min, 425.0f, 895.0f);
    EXPECT_VEC2(inner->screenRect().max, 515.0f, 935.0f);
    EXPECT_VEC2(Pos(inner), 470.0f, 915.0f);
}

TEST_F(UiTest, ElementMovedThroughItsTransformKeepsThatPlace) {
    // Coin flights place and move pictures by screen position.
    RectTransform* coin = AddRect(root, "Coin", {0, 0}, {80, 80});
    world.RunFrames(1);
    coin->transform().SetPosition({100.0f, 200.0f, 0.0f});
    world.RunFrames(2);
    EXPECT_VEC2(Pos(coin), 100.0f, 200.0f);
    EXPECT_VEC2(coin->screenRect().center(), 100.0f, 200.0f);
    EXPECT_VEC2(coin->anchoredPosition(), (100.0f - 270.0f) * 2.0f, (200.0f - 480.0f) * 2.0f);

    // And code that sets the anchored position afterwards wins.
    coin->SetAnchoredPosition({0, 0});
    world.RunFrames(1);
    EXPECT_VEC2(Pos(coin), 270.0f, 480.0f);

    // A pooled picture: made outside the canvas, moved under it keeping its world
    // position, then placed, all before the canvas ever laid it out.
    GameObject* pooled = GameObject::Create("PooledCoin");
    auto* pooledRect = pooled->AddComponent<RectTransform>();
    pooled->transform().SetParent(&root->transform(), true);
    pooled->transform().SetPosition({30.0f, 40.0f, 0.0f});
    world.RunFrames(1);
    EXPECT_VEC2(Pos(pooledRect), 30.0f, 40.0f);
}

TEST_F(UiTest, VerticalLayoutStacksRowsInSiblingOrderSkippingDestroyedAndInactive) {
    // 400 x 1000 units in the middle of the screen: its top edge is 500 units above centre.
    RectTransform* list = AddRect(root, "List", {0, 0}, {400, 1000});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 0});
    group->SetSpacing(10);
    RectTransform* rows[4];
    for (int i = 0; i < 4; ++i) rows[i] = AddRect(&list->gameObject(), ("Row" + std::to_string(i)).c_str(), {0, 0}, {300, 100});

    // Rows made in code are in place at once: the last one is fourth from the top.
    // Row centre y in units: 500 - 20 - 50 - i * 110; x: -200 + 10 + 150.
    auto rowY = [](int slot) { return 480.0f + (430.0f - 110.0f * slot) * 0.5f; };
    EXPECT_VEC2(Pos(rows[3]), 250.0f, rowY(3));

    Destroy(&rows[1]->gameObject());
    rows[2]->gameObject().SetActive(false);
    Canvas::ForceUpdateCanvases();
    EXPECT_VEC2(Pos(rows[0]), 250.0f, rowY(0));
    EXPECT_VEC2(Pos(rows[3]), 250.0f, rowY(1));

    world.RunFrames(1);  // the destroyed row is freed
    rows[2]->gameObject().SetActive(true);
    world.RunFrames(1);
    EXPECT_VEC2(Pos(rows[0]), 250.0f, rowY(0));
    EXPECT_VEC2(Pos(rows[2]), 250.0f, rowY(1));
    EXPECT_VEC2(Pos(rows[3]), 250.0f, rowY(2));
}

TEST_F(UiTest, GridFillsRowsFromItsStartCorner) {
    // 400 x 400 units centred; cells of 100 with 10 between, three columns.
    RectTransform* area = AddRect(root, "Grid", {0, 0}, {400, 400});
    auto* grid = area->gameObject().AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 3);
    RectTransform* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = AddRect(&area->gameObject(), "Cell", {0, 0}, {10, 10});

    struct Case {
        GridLayoutGroup::Corner corner;
        int child, column, row;
    };
    const Case cases[] = {
        {GridLayoutGroup::Corner::UpperLeft, 0, 0, 0},
        {GridLayoutGroup::Corner::UpperLeft, 4, 1, 1},
        {GridLayoutGroup::Corner::UpperRight, 0, 2, 0},
        {GridLayoutGroup::Corner::LowerLeft, 0, 0, 1},
    };
    for (const Case& c : cases) {
        grid->SetStartCorner(c.corner);
        Canvas::ForceUpdateCanvases();
        SCOPED_TRACE(testing::Message() << "corner " << static_cast<int>(c.corner) << " child " << c.child);
        const float x = -200.0f + c.column * 110.0f + 50.0f;
        const float y = 200.0f - c.row * 110.0f - 50.0f;
        EXPECT_VEC2(Pos(cells[c.child]), 270.0f + x * 0.5f, 480.0f + y * 0.5f);
        EXPECT_VEC2(cells[c.child]->rect().size(), 100.0f, 100.0f);
    }
}

/// Notes each finished layout of its element; `nudge`, when set, is moved from inside the
/// hook, which lays that element (and its layout group's rows) out again at once.
class LayoutRecorder final : public UiBehaviour {
public:
    std::vector<std::string>* log = nullptr;
    RectTransform* nudge = nullptr;
    void OnLayoutDone() override {
        log->push_back(gameObject().name());
        if (nudge) nudge->SetAnchoredPosition(nudge->anchoredPosition());
    }
};

TEST_F(UiTest, AHookThatLaysOutAgainMidPassLeavesTheRestOfThePassWhole) {
    std::vector<std::string> log;
    auto record = [&](RectTransform* rect) {
        auto* recorder = rect->gameObject().AddComponent<LayoutRecorder>();
        recorder->log = &log;
        return recorder;
    };
    LayoutRecorder* first = record(AddRect(root, "First", {0, 0}, {10, 10}));
    RectTransform* list = AddRect(root, "List", {0, 0}, {400, 1000});
    list->gameObject().AddComponent<VerticalLayoutGroup>();
    RectTransform* row0 = AddRect(&list->gameObject(), "Row0", {0, 0}, {300, 100});
    record(row0);
    record(AddRect(&list->gameObject(), "Row1", {0, 0}, {300, 100}));
    RectTransform* last = AddRect(root, "Last", {0, 0}, {10, 10});
    record(last);
    first->nudge = row0;

    last->SetAnchoredPosition({100, 40});
    log.clear();
    Canvas::ForceUpdateCanvases();
    // The nested pass runs the rows' hooks inside First's; the outer pass then goes on with
    // the list and the element after it, none left out and none run twice.
    const std::vector<std::string> expected = {"First", "Row0", "Row1", "Row0", "Row1", "Last"};
    EXPECT_EQ(log, expected);
    EXPECT_VEC2(Pos(last), 270.0f + 50.0f, 480.0f + 20.0f);
}

}  // namespace
}  // namespace engine::uitest
