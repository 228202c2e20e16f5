#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBehaviour.h"
#include "tests/engine/ui/UiTestScene.h"

namespace engine::uitest {
namespace {

/// Records each press of a button as its name.
struct PressLog {
    std::vector<std::string> presses;
    Button* Watch(Button* b) {
        b->onClick.Subscribe([this, b] { presses.push_back(b->gameObject().name()); });
        return b;
    }
};

class UiEventSystemTest : public UiTest {
protected:
    /// A button over an image of its own, centred `position` units from the screen centre.
    Button* MakeButton(const char* name, glm::vec2 position, glm::vec2 size = {200, 200}) {
        return AddElement<Image>(root, name, position, size)->gameObject().AddComponent<Button>();
    }
    // Screen pixels of a point `units` from the canvas centre.
    static glm::vec2 Px(glm::vec2 units) { return glm::vec2(270, 480) + units * 0.5f; }
    PressLog log;
};

TEST_F(UiEventSystemTest, TopmostTargetWinsInSiblingAndSortingOrder) {
    Button* a = log.Watch(MakeButton("A", {0, 0}));
    Button* b = log.Watch(MakeButton("B", {100, 0}));  // later sibling: drawn over A
    const glm::vec2 overlap = Px({50, 0});
    const glm::vec2 onlyA = Px({-80, 0});

    Tap(overlap);
    Tap(onlyA);
    a->transform().SetAsLastSibling();
    Tap(overlap);

    // A canvas sorted above takes the touch even when it comes first in the hierarchy.
    GameObject* popupRoot = GameObject::Create("Popup");
    popupRoot->transform().SetAsFirstSibling();
    popupRoot->AddComponent<Canvas>()->SetSortingOrder(5);
    Image* cover = AddElement<Image>(popupRoot, "Cover", {0, 0}, {1000, 1000});
    Tap(overlap);
    EXPECT_TRUE(world.eventSystem().IsPointerOverUI(0));
    EXPECT_EQ(world.eventSystem().RaycastTopmost(overlap), &cover->gameObject());

    // An image that lets touches through is not a target; nothing under it is hit.
    cover->SetRaycastTarget(false);
    Tap(Px({0, 800}));
    EXPECT_FALSE(world.eventSystem().IsPointerOverUI(0));

    EXPECT_EQ(log.presses, (std::vector<std::string>{"B", "A", "A"}));
    (void)b;
}

TEST_F(UiEventSystemTest, DownOnAControlSelectsItAndDownElsewhereClears) {
    Button* ok = log.Watch(MakeButton("Ok", {-300, 0}));
    Button* locked = log.Watch(MakeButton("Locked", {300, 0}));
    locked->SetInteractable(false);
    Image* panel = AddElement<Image>(root, "Panel", {0, -600}, {400, 200});
    EventSystem& events = world.eventSystem();

    struct Step {
        glm::vec2 downUnits;
        GameObject* selected;
        bool overUi;
    };
    const Step steps[] = {
        {{-300, 0}, &ok->gameObject(), true},
        {{0, 600}, nullptr, false},  // empty screen
        {{-300, 0}, &ok->gameObject(), true},
        {{0, -600}, nullptr, true},   // an image that is no control
        {{-300, 0}, &ok->gameObject(), true},
        {{300, 0}, nullptr, true},    // a control that is not interactable
    };
    for (const Step& s : steps) {
        Tap(Px(s.downUnits));
        SCOPED_TRACE(testing::Message() << "down at " << s.downUnits.x << "," << s.downUnits.y);
        EXPECT_EQ(events.currentSelectedGameObject(), s.selected);
        EXPECT_EQ(events.IsPointerOverGameObject(), s.overUi);
    }
    EXPECT_EQ(log.presses, (std::vector<std::string>{"Ok", "Ok", "Ok"}));
    // Not interactable: greyed by the disabled tint.
    EXPECT_LT(locked->targetGraphic()->drawColor().a, 1.0f);
    (void)panel;
}

TEST_F(UiEventSystemTest, ButtonPressesOnlyWhenTheFingerLiftsOverIt) {
    Button* a = log.Watch(MakeButton("A", {-300, 0}));
    log.Watch(MakeButton("B", {300, 0}));
    Down(Px({-300, 0}));
    EXPECT_TRUE(a->isPressed());
    EXPECT_LT(a->targetGraphic()->drawColor().r, 1.0f);  // pressed tint
    Move(Px({300, 0}));
    Up(Px({300, 0}));  // slid off onto B
    EXPECT_FALSE(a->isPressed());
    // Two fingers on two buttons press each independently.
    Down(Px({-300, 0}), 0);
    Down(Px({300, 0}), 1);
    Up(Px({300, 0}), 1);
    Up(Px({-300, 0}), 0);
    EXPECT_EQ(log.presses, (std::vector<std::string>{"B", "A"}));
}

/// Offers functions by name, as game components do for data-bound presses.
struct Receiver : public Component {
    std::vector<std::string> calls;
    void Awake() override {
        gameObject().functions().Register(*this, "Give", [this](const CallArgument& a) {
            switch (a.kind) {
                case CallArgument::Kind::None: calls.push_back("none"); break;
                case CallArgument::Kind::Number: calls.push_back("number " + std::to_string(static_cast<int>(a.number))); break;
                case CallArgument::Kind::String: calls.push_back("string " + a.text); break;
                case CallArgument::Kind::Object: calls.push_back("object " + (a.object ? a.object->name() : "?")); break;
            }
        });
    }
};

/// The receiver's functions, declared as a game component declares them; "Missing" is
/// declared but never registered, as when a component forgets to offer what it declares.
void DeclareReceiver() {
    static const bool declared = [] {
        RegisterComponent<Receiver>("TestReceiver").Offers("Give").Offers("Missing");
        return true;
    }();
    (void)declared;
}

TEST_F(UiEventSystemTest, ButtonPressReachesFunctionsBoundInData) {
    DeclareReceiver();
    GameObject* manager = GameObject::Create("Manager");
    auto* receiver = manager->AddComponent<Receiver>();
    GameObject* coin = GameObject::Create("Coin");
    Image* image = AddElement<Image>(root, "Buy", {0, 0}, {200, 200});

    const nlohmann::json data = nlohmann::json::parse(R"({
        "interactable": true,
        "onClick": [
            {"target": "Manager", "function": "Give"},
            {"target": "Manager", "function": "Give", "argument": 40},
            {"target": "Manager", "function": "Give", "argument": "gold"},
            {"target": "Manager", "function": "Give", "argument": {"object": "Coin"}},
            {"target": "Manager", "function": "Missing"}
        ]
    })");
    const TypeSchema* schema = ComponentRegistry::Instance().FindByName("Button");
    ASSERT_NE(schema, nullptr);
    std::unique_ptr<Component> made = schema->createComponent();
    LoadContext ctx("ui/shop.json", nullptr);
    ASSERT_TRUE(schema->ReadAll(made.get(), data, ctx, "/components/1")) << ctx.errors().front();
    auto* button = static_cast<Button*>(image->gameObject().AddComponent(std::move(made)));
    ASSERT_TRUE(ctx.ResolveRefs({manager, coin, root}, false)) << ctx.errors().front();
    log.Watch(button);

    LogCapture capture;
    Tap(Px({0, 0}));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"none", "number 40", "string gold", "object Coin"}));
    EXPECT_TRUE(capture.Contains("\"Missing\"")) << "an unknown function is reported";
    EXPECT_TRUE(capture.Contains("Canvas/Buy"));
    EXPECT_EQ(log.presses, (std::vector<std::string>{"Buy"})) << "code subscribers run after the data's calls";
}

TEST_F(UiEventSystemTest, BadBindingDataNamesTheFieldAtFault) {
    DeclareReceiver();
    const TypeSchema* schema = ComponentRegistry::Instance().FindByName("Button");
    ASSERT_NE(schema, nullptr);
    struct Case {
        const char* json;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"onClick": [{"target": "Manager", "function": "Give", "argument": [1, 2]}]})", "/components/0/onClick/0/argument"},
        {R"({"onClick": [{"target": "Manager", "function": ""}]})", "/components/0/onClick/0/function"},
        {R"({"onClick": [{"target": "Manager", "function": "Giv"}]})", "/components/0/onClick/0/function: no component offers"},
        {R"({"onClik": []})", "onClik"},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Component> made = schema->createComponent();
        LoadContext ctx("ui/shop.json", nullptr);
        schema->ReadAll(made.get(), nlohmann::json::parse(c.json), ctx, "/components/0");
        ASSERT_FALSE(ctx.ok()) << c.json;
        EXPECT_NE(ctx.errors().front().find(c.fragment), std::string::npos) << ctx.errors().front();
        EXPECT_EQ(ctx.errors().front().rfind("ui/shop.json", 0), 0u) << ctx.errors().front();
    }
}

TEST_F(UiEventSystemTest, SliderFollowsTheFingerAndFillsToItsValue) {
    // A 400-unit track (200 px, x from 170 to 370) with a fill stretched to the value.
    Image* track = AddElement<Image>(root, "Track", {0, 0}, {400, 40});
    auto* slider = track->gameObject().AddComponent<Slider>();
    RectTransform* fill = AddRect(&track->gameObject(), "Fill", {0, 0}, {0, 0});
    slider->SetFillRect(fill);
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    int changes = 0;
    slider->onValueChanged.Subscribe([&] { ++changes; });

    Down({170 + 50, 480});
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);  // 2.5 rounded
    Move({170 + 300, 480});                  // past the end
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    Up({170 + 300, 480});
    EXPECT_EQ(world.eventSystem().currentSelectedGameObject(), &slider->gameObject());
    EXPECT_EQ(changes, 2);

    slider->SetValueWithoutNotify(5);
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(fill->screenRect().max.x, 270.0f, 1e-3f);
    EXPECT_EQ(changes, 2);

    slider->SetInteractable(false);
    Tap({170, 480});
    EXPECT_FLOAT_EQ(slider->value(), 5.0f);
}

/// Counts the layout passes that reach its element.
struct LayoutPasses final : UiBehaviour {
    int count = 0;
    void OnLayoutDone() override { ++count; }
};

// Between frames (a test, a tool, the end of a frame) the UI may change in any way that
// does not lay it out at once; a touch after that must still find what is shown now.
TEST_F(UiEventSystemTest, ATouchFindsTheUiAsItIsNowWhateverChangedSinceTheFrame) {
    struct Case {
        const char* name;
        std::function<void(Button& a, Button& b)> change;
        glm::vec2 tapUnits;
        std::vector<std::string> presses;
    };
    // A at -300, B at +300, each 200 wide; B starts switched off.
    const Case cases[] = {
        {"moved by its Transform", [](Button& a, Button&) { a.transform().SetLocalPosition({600, 0, 0}); }, {600, 0}, {"A"}},
        {"shown", [](Button&, Button& b) { b.gameObject().SetActive(true); }, {300, 0}, {"B"}},
        {"hidden", [](Button& a, Button&) { a.gameObject().SetActive(false); }, {-300, 0}, {}},
        {"brought over another", [](Button& a, Button& b) {
             b.gameObject().SetActive(true);
             b.GetComponent<RectTransform>()->SetAnchoredPosition({-300, 0});
             a.transform().SetAsLastSibling();
         }, {-300, 0}, {"A"}},
        {"destroyed", [](Button& a, Button&) { Destroy(&a.gameObject()); }, {-300, 0}, {}},
        {"placed by its rect", [](Button& a, Button&) { a.GetComponent<RectTransform>()->SetAnchoredPosition({600, 0}); },
         {600, 0}, {"A"}},
        {"its panel moved, then placed by its rect", [](Button& a, Button&) {
             a.transform().parent()->SetLocalPosition({0, 400, 0});
             a.GetComponent<RectTransform>()->SetAnchoredPosition({600, 0});
         }, {600, 400}, {"A"}},
        {"placed by its rect, then its panel moved", [](Button& a, Button&) {
             a.GetComponent<RectTransform>()->SetAnchoredPosition({600, 0});
             a.transform().parent()->SetLocalPosition({0, 400, 0});
         }, {600, 400}, {"A"}},
        {"moved under another parent", [](Button& a, Button&) {
             GameObject* shifted = GameObject::Create("Shifted");
             shifted->transform().SetParent(&a.transform().parent()->gameObject().transform(), false);
             shifted->transform().SetLocalPosition({0, 400, 0});
             a.transform().SetParent(&shifted->transform(), false);
         }, {-300, 400}, {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* panel = &AddRect(root, "Panel", {0, 0}, {1080, 1920})->gameObject();
        Button* a = AddElement<Image>(panel, "A", {-300, 0}, {200, 200})->gameObject().AddComponent<Button>();
        Button* b = AddElement<Image>(panel, "B", {300, 0}, {200, 200})->gameObject().AddComponent<Button>();
        b->gameObject().SetActive(false);
        PressLog presses;
        presses.Watch(a);
        presses.Watch(b);
        world.RunFrames(1);  // laid out at the canvas's LateUpdate

        c.change(*a, *b);
        Tap(Px(c.tapUnits));
        EXPECT_EQ(presses.presses, c.presses);
        Destroy(panel);
        world.RunFrames(1);
    }
}

// A pass only for a change: a finger moving over an unchanged UI is hit-tested against the
// canvas's last pass, a frame moving only things outside the canvas lays nothing out, and a
// change since is laid out before the test.
TEST_F(UiEventSystemTest, AMovingFingerReusesTheFramesLayoutUntilSomethingChanges) {
    Button* button = MakeButton("A", {0, 0});
    auto* passes = button->gameObject().AddComponent<LayoutPasses>();
    GameObject* elsewhere = GameObject::Create("Elsewhere");  // a zombie, say, outside every canvas
    Down(Px({0, 0}));
    world.RunFrames(1);
    const int afterFrame = passes->count;

    for (int i = 0; i < 3; ++i) Move(Px({10.0f * i, 0}));
    EXPECT_EQ(passes->count, afterFrame) << "nothing changed since the frame's pass";
    EXPECT_TRUE(world.eventSystem().IsPointerOverUI(0));

    elsewhere->transform().SetPosition({5, 0, 0});
    world.RunFrames(1);
    EXPECT_EQ(passes->count, afterFrame) << "a frame in which nothing under the canvas changed lays nothing out";

    button->transform().SetLocalPosition({600, 0, 0});
    Move(Px({0, 0}));
    EXPECT_EQ(passes->count, afterFrame + 1) << "a move since is laid out before the test";
    EXPECT_FALSE(world.eventSystem().IsPointerOverUI(0)) << "the button has gone from under the finger";
    Up(Px({0, 0}));
}

}  // namespace
}  // namespace engine::uitest
