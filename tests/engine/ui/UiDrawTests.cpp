/*
 * Builds small scenes, turns them into a UiDrawList and checks the items in it: their order, pixel
 * rectangles, texture coordinates and textures. The fixture's Draw makes a new list from the live
 * scene, so most checks change an element and draw again. World-space canvases also need the main
 * camera, and their tests step the world after something moves so that labels catch up. Sprites
 * come from a temporary data folder, and text is checked through its glyph quads and its resolved
 * font size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stb/stb_image_write.h>

#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/ui/UiTextureCache.h"
#include "engine/ui/WorldCanvasFollower.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

namespace fs = std::filesystem;

class UiDrawTest : public UiTest {
protected:
    // The list is built from the scene as it stands now, so a change to order, colour or fill
    // shows in the next call without running a frame.
    UiDrawList Draw() {
        UiDrawList list;
        BuildUiDrawList(list);
        return list;
    }
    /// A marker colour whose red channel names the element.
    Image* Marked(GameObject* parent, const char* name, int mark) {
        Image* image = AddElement<Image>(parent, name, {0, 0}, {100, 100});
        image->SetColor({mark / 10.0f, 0, 0, 1});
        return image;
    }
    // Reads the marks back in drawing order. Adding 0.5 before the cast rounds to the nearest
    // whole number, so a red of 0.3 gives 3 even if the float product lands just under it.
    static std::vector<int> Marks(const UiDrawList& list) {
        std::vector<int> marks;
        for (const UiDrawItem& item : list.items) marks.push_back(static_cast<int>(item.color.r * 10.0f + 0.5f));
        return marks;
    }
    GameObject* WorldCanvas(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
        object->GetComponent<RectTransform>()->SetSizeDelta({200, 20});
        return object;
    }
    // The camera stands at z = -10 and looks towards larger z, so a player at z = 0, 5 or 20 is in
    // front of it.
    Camera* MainCamera() {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag("MainCamera");
        object->transform().SetPosition({0, 0, -10});
        return object->AddComponent<Camera>();
    }
};

TEST_F(UiDrawTest, DrawingOrderIsWorldLabelsThenCanvasesBySortingOrderThenHierarchy) {
    MainCamera();
    GameObject* top = GameObject::Create("Top");
    // Top comes first in the hierarchy but has the higher sorting order, so its mark 5 being drawn
    // last shows that sorting order outranks hierarchy.
    top->transform().SetAsFirstSibling();
    top->AddComponent<Canvas>()->SetSortingOrder(1);
    Marked(top, "T", 5);
    Image* a = Marked(root, "A", 1);
    Marked(&a->gameObject(), "A1", 2);
    Marked(root, "B", 3);
    Marked(WorldCanvas("Label"), "W", 4);

    // The label was made last and is still drawn first. Within a canvas a parent comes before its
    // child and the child before the parent's next sibling: A, A1, B.
    EXPECT_EQ(Marks(Draw()), (std::vector<int>{4, 1, 2, 3, 5}));
    // Moving A behind B takes its child along, so 1 and 2 move together.
    a->transform().SetAsLastSibling();
    EXPECT_EQ(Marks(Draw()), (std::vector<int>{4, 3, 1, 2, 5}));
    // Disabling the canvas component is enough to drop mark 5 while its object stays active.
    // Deactivating A removes its child's mark 2 as well.
    top->GetComponent<Canvas>()->SetEnabled(false);
    a->gameObject().SetActive(false);
    EXPECT_EQ(Marks(Draw()), (std::vector<int>{4, 3}));
}

TEST_F(UiDrawTest, WorldSpaceBarFollowsItsObjectThroughTheMainCamera) {
    Camera* camera = MainCamera();
    GameObject* player = GameObject::Create("Player");
    GameObject* bar = WorldCanvas("HealthBar");
    bar->transform().SetParent(&player->transform(), false);
    bar->transform().SetLocalPosition({0, 2, 0});
    Image* fill = AddElement<Image>(bar, "Fill", {0, 0}, {0, 0});
    // The fill covers the whole 200 x 20 bar, so the drawn width depends on the fill amount alone.
    fill->rectTransform()->SetAnchors({0, 0}, {1, 1});
    fill->SetFillAmount(0.5f);
    // A label pinned to the player without being its child.
    GameObject* label = WorldCanvas("Name");
    auto* follower = label->AddComponent<WorldCanvasFollower>();
    follower->SetTarget(&player->transform());
    follower->SetOffset({0, 3, 0});

    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(3, 1, 5), glm::vec3(-4, 0, 20)}) {
        player->transform().SetPosition(at);
        world.RunFrames(1);
        SCOPED_TRACE(testing::Message() << "player at " << at.x << "," << at.y << "," << at.z);
        const glm::vec3 barAt = camera->WorldToScreenPoint(at + glm::vec3(0, 2, 0));
        const glm::vec2 pivot = bar->GetComponent<RectTransform>()->screenPivot();
        EXPECT_NEAR(pivot.x, barAt.x, 1e-3f);
        EXPECT_NEAR(pivot.y, barAt.y, 1e-3f);
        const glm::vec3 labelAt = camera->WorldToScreenPoint(at + glm::vec3(0, 3, 0));
        EXPECT_NEAR(label->GetComponent<RectTransform>()->screenPivot().y, labelAt.y, 1e-3f);

        // A constant on-screen size: 200 units are 100 px; half filled from the left.
        const UiDrawList list = Draw();
        // The one item is the bar's fill; the name label has no picture or text to draw. The full
        // bar spans 50 px to either side of its pivot, and the left half ends exactly at the
        // pivot.
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_NEAR(list.items[0].min.x, barAt.x - 50.0f, 1e-3f);
        EXPECT_NEAR(list.items[0].max.x, barAt.x, 1e-3f);
    }
    // The camera alone moving moves the labels it sees.
    camera->transform().SetPosition({2, 1, -12});
    // The player still stands at (-4, 0, 20) from the last pass, so any shift of the label comes
    // from the camera.
    world.RunFrames(1);
    const glm::vec3 seen = camera->WorldToScreenPoint(player->transform().position() + glm::vec3(0, 3, 0));
    EXPECT_NEAR(label->GetComponent<RectTransform>()->screenPivot().x, seen.x, 1e-3f);
    EXPECT_NEAR(label->GetComponent<RectTransform>()->screenPivot().y, seen.y, 1e-3f);

    // World labels never take touches.
    Down(bar->GetComponent<RectTransform>()->screenPivot());
    EXPECT_FALSE(world.eventSystem().IsPointerOverUI(0));

    // The camera is at z = -12 by now, so z = -30 puts the bar and the label behind it, and
    // neither may be drawn.
    player->transform().SetPosition({0, 0, -30});  // behind the camera
    world.RunFrames(1);
    EXPECT_TRUE(Draw().items.empty());
    Destroy(player);  // the label's target goes; so does the label
    world.RunFrames(1);
    EXPECT_TRUE(Draw().items.empty());
}

TEST_F(UiDrawTest, FillShowsPartOfTheImageFromItsOrigin) {
    // 200 x 100 units in the middle: pixels (220, 455) to (320, 505).
    Image* image = AddElement<Image>(root, "Bar", {0, 0}, {200, 100});
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        glm::vec2 min, max, uvMin, uvMax;
    };
    // A quarter of the 100 px width is 25 px: origin 0 keeps 220 to 245, origin 1 keeps 295 to
    // 320, and the texture range is cut to match instead of being squeezed. Pixel y grows upwards
    // while texture rows run down, so the lower half of the picture has v from 0.5 to 1.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {220, 455}, {245, 505}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {295, 455}, {320, 505}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, 0, 0.5f, {220, 455}, {320, 480}, {0, 0.5f}, {1, 1}},  // rows run down
        {FillMethod::Vertical, 1, 0.5f, {220, 480}, {320, 505}, {0, 0}, {1, 0.5f}},
        {FillMethod::Radial360, 0, 1.0f, {220, 455}, {320, 505}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin);
        const UiDrawList list = Draw();
        ASSERT_EQ(list.items.size(), 1u);
        const UiDrawItem& item = list.items[0];
        for (int i = 0; i < 2; ++i) {
            EXPECT_NEAR(item.min[i], c.min[i], 1e-3f);
            EXPECT_NEAR(item.max[i], c.max[i], 1e-3f);
            EXPECT_NEAR(item.uvMin[i], c.uvMin[i], 1e-5f);
            EXPECT_NEAR(item.uvMax[i], c.uvMax[i], 1e-5f);
        }
    }
    // A negative amount is clamped to 0, and an empty fill adds no item at all, not even one of
    // zero width.
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_TRUE(Draw().items.empty());
}

TEST_F(UiDrawTest, SpritesLoadFromTheDataFolderAndBadOnesShowAPlaceholder) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("hh_ui_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sprites");
    const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};  // red then blue
    // Two pixels of four channels make a row of 8 bytes, which is the stride passed last.
    ASSERT_NE(stbi_write_png((dir / "sprites/dot.png").c_str(), 2, 1, 4, pixels, 8), 0);
    std::ofstream(dir / "sprites/broken.png") << "not a picture";
    // The library is never handed to the image, yet SetSprite finds its relative paths in this
    // folder, so it has to be built before the first sprite is set.
    DataLibrary library(dir.string());

    Image* good = AddElement<Image>(root, "Coin", {0, 0}, {100, 100});
    good->SetSprite("sprites/dot.png");
    UiDrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const UiTexture* texture = list.FindTexture(list.items[0].texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_GE(texture->id, 16);
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(std::vector<uint8_t>(texture->rgba.begin(), texture->rgba.end()), std::vector<uint8_t>(pixels, pixels + 8));

    struct Case {
        const char* path;
        const char* reason;
    };
    // One path fails to be found, one to be decoded, and one is refused for leaving the folder.
    const Case cases[] = {
        {"sprites/missing.png", "no such file"},
        {"sprites/broken.png", "cannot be read as a picture"},
        {"../outside.png", "climb out of the data folder"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier path cannot satisfy the
        // checks.
        LogCapture capture;
        good->SetSprite(c.path);
        SCOPED_TRACE(c.path);
        EXPECT_TRUE(good->hasMissingSprite());
        EXPECT_TRUE(capture.Contains(c.path));
        EXPECT_TRUE(capture.Contains(c.reason));
        EXPECT_TRUE(capture.Contains("Canvas/Coin"));
        // The same image showed a good sprite before, so this also checks that the old texture is
        // replaced. The element stays visible with one item.
        list = Draw();
        ASSERT_EQ(list.items.size(), 1u);
        EXPECT_EQ(list.items[0].texture, UiTextureCache::kPlaceholderId);
        EXPECT_NE(list.FindTexture(UiTextureCache::kPlaceholderId), nullptr);
    }
    fs::remove_all(dir);
}

TEST_F(UiDrawTest, TextIsAlignedWrappedAndFitted) {
    // 400 x 200 units (200 x 100 px, x from 170 to 370) at 40 units = 20 px.
    Text* text = AddElement<Text>(root, "Caption", {0, 0}, {400, 200});
    text->SetText("LEVEL 12");
    text->SetAlignment(TextAnchor::MiddleCenter);
    UiDrawList list = Draw();
    ASSERT_EQ(list.items.size(), 7u);  // one quad per glyph, none for the space
    // The start values lie far outside the screen, so the first glyph replaces both.
    float left = 1e9f, right = -1e9f;
    for (const UiDrawItem& item : list.items) {
        EXPECT_EQ(item.texture, UiTextureCache::kFontAtlasId);
        left = std::min(left, item.min.x);
        right = std::max(right, item.max.x);
    }
    // The 2 px of slack allows for glyph quads that do not fill their advance evenly on both
    // sides.
    EXPECT_NEAR((left + right) * 0.5f, 270.0f, 2.0f);
    EXPECT_NE(list.FindTexture(UiTextureCache::kFontAtlasId), nullptr);

    // Wrapped at spaces: three words, three baselines.
    text->SetText("one two three");
    text->rectTransform()->SetSizeDelta({150, 400});
    list = Draw();
    std::vector<float> bottoms;
    // Glyphs on one line can differ slightly in their lower edge, so edges are grouped in steps of
    // 5 px: 481 and 482 both become 96.
    for (const UiDrawItem& item : list.items) bottoms.push_back(std::round(item.min.y / 5.0f));
    // std::unique only drops neighbours that are equal, so the values must be sorted first.
    std::sort(bottoms.begin(), bottoms.end());
    bottoms.erase(std::unique(bottoms.begin(), bottoms.end()), bottoms.end());
    EXPECT_EQ(bottoms.size(), 3u);

    // Best fit shrinks a long caption until it fits its rect.
    text->SetText("A rather long caption for a small box");
    text->rectTransform()->SetSizeDelta({300, 60});
    text->SetBestFit(true, 10, 80);
    const int longSize = text->ResolvedFontSize();
    EXPECT_LT(longSize, 40);
    EXPECT_GE(longSize, 10);
    text->SetText("Hi");  // a short one grows into the height it has
    // The result stays under 60, the height of the rect, and so below the upper limit of 80: the
    // box stops the growth here, not the limit.
    EXPECT_GT(text->ResolvedFontSize(), 40);
    EXPECT_LT(text->ResolvedFontSize(), 60);
}

}  // namespace
}  // namespace engine::uitest
