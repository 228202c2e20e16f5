/*
 * Plays the game's panels with keys and pad buttons and checks which control is selected, which
 * one is pressed and whether the player walks. Long presses through Hold and HoldButton do the
 * walking; the one-frame presses of the pause fixture step through menus. Results are read from
 * the event system's selection, the level state and the save state, and FrameQuads searches the UI
 * draw list for the frame around the selected control.
 */
#include <set>
#include <string>

#include "engine/render/UiDrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/pause/PauseFixture.h"
#include "game/pause/UiNavigator.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/ui/UiManagerSystem.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

/// Quads of the keys' selection frame: in its colour, hugging the selected control's rect.
int FrameQuads(World& world) {
    GameObject* selected = world.eventSystem().currentSelectedGameObject();
    const RectTransform* rect = selected ? selected->GetComponent<RectTransform>() : nullptr;
    // Zero also means that nothing is selected, so the tests check Selected() before they count
    // quads.
    if (!rect) return 0;
    world.eventSystem().UpdateLayout();
    const UiRect r = rect->screenRect();
    // The allowance on each side is a fifth of the rect's size plus 4 pixels. A rect of 200 by 120
    // gets 44 to the left and right and 28 above and below.
    const glm::vec2 margin = r.size() * 0.2f + glm::vec2(4.0f);
    UiDrawList list;
    world.eventSystem().BuildDrawList(list);
    int n = 0;
    for (const auto& item : list.items) {
        // All four edges of the quad must lie inside the widened rect, so a large quad that merely
        // covers the control is not counted.
        const bool hugs = item.min.x >= r.min.x - margin.x && item.max.x <= r.max.x + margin.x &&
                          item.min.y >= r.min.y - margin.y && item.max.y <= r.max.y + margin.y;
        // The distance runs over all four channels, so a quad of the same colour but another alpha
        // does not match.
        if (hugs && glm::length(item.color - glm::vec4(1.0f, 0.85f, 0.2f, 1.0f)) < 1e-3f) ++n;
    }
    return n;
}

}  // namespace

// Adds long presses and a forced death to the pause fixture. Hold and HoldButton run two more
// frames after the release, so the game has seen the input end before a test reads any state.
class KeysAndPad : public PauseFixture {
protected:
    void Hold(const std::string& key, int frames) {
        world->keys().InjectKey(key, true);
        world->RunFrames(frames);
        world->keys().InjectKey(key, false);
        world->RunFrames(2);
    }
    void HoldButton(const std::string& button, int frames) {
        world->keys().InjectButton(button, true);
        world->RunFrames(frames);
        world->keys().InjectButton(button, false);
        world->RunFrames(2);
    }
    // Needs a loaded level with a player. Health is set to zero directly, so no zombie has to
    // reach the character.
    void Die() {
        LevelReferences::Instance()->Player()->PlayerHealth()->SetPlayerHealth(0);
        world->RunFrames(60);  // the fail panel comes half a second later
        ASSERT_TRUE(UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::FailPanel)->activeInHierarchy());
    }
};

// A player with a keyboard alone: walking starts the level, the fail panel comes up with
// RESTART ready, walking keys do not leave it, and Enter plays the level again.
TEST_F(KeysAndPad, TheKeyboardAloneStartsDiesAndRestarts) {
    Boot();
    world->RunFrames(3);
    const int counter = SaveManager::Instance()->SaveState.LevelCounter;
    // The held key takes the place of the start drag in BootAndStart; no touch is injected in this
    // test.
    Hold("W", 20);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    Die();
    EXPECT_EQ(Selected(), "RestartButton");
    EXPECT_EQ(FrameQuads(*world), 0) << "no frame before the keys touch the panel";
    // S is a walking key and Down a menu key. Down has no other button to go to, but it still
    // turns the frame on, so the quads go from 0 to 4 while the selection stays.
    Hold("S", 10);
    Key("Down");
    EXPECT_EQ(Selected(), "RestartButton") << "the only button stays selected";
    EXPECT_EQ(FrameQuads(*world), 4) << "the keys' selection is framed";
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished);
    Key("Return");
    world->RunFrames(3);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened) << "the level was opened again";
    EXPECT_EQ(SaveManager::Instance()->SaveState.LevelCounter, counter) << "a restart is no new level";
    EXPECT_FALSE(UiManagerSystem::Instance()->GetTargetUiPanelObject(UiPanelType::FailPanel)->activeInHierarchy());
    Hold("W", 10);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted) << "and walking starts it";
}

// A pad alone goes through the pause panel, a won level and a lost one.
TEST_F(KeysAndPad, AGamepadWalksThroughPauseSuccessAndFailPanels) {
    Boot();
    world->RunFrames(3);
    // With no panel open the d-pad walks, so holding it starts the level. Once a panel is up, the
    // same buttons move the selection.
    HoldButton("dpup", 20);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);

    Button("start");
    ASSERT_TRUE(Pause()->IsPaused());
    EXPECT_EQ(Selected(), "ResumeButton");
    Button("dpdown");
    EXPECT_EQ(Selected(), "SettingsButton");
    Button("a");
    ASSERT_TRUE(Pause()->IsSettingsOpen());
    EXPECT_FALSE(Find("PausePanel")->activeSelf()) << "settings take the pause panel's place";
    // Kept as a pointer, because the check after the next step asks for a different object, not a
    // different name.
    GameObject* row = world->eventSystem().currentSelectedGameObject();
    ASSERT_NE(row, nullptr) << "the settings screen's first control is selected";
    Button("dpdown");
    EXPECT_NE(world->eventSystem().currentSelectedGameObject(), row) << "the d-pad walks the settings rows";
    Button("b");
    EXPECT_FALSE(Pause()->IsSettingsOpen());
    EXPECT_TRUE(Find("PausePanel")->activeSelf()) << "B goes back to the pause panel";
    EXPECT_TRUE(Pause()->IsPaused());
    EXPECT_EQ(Selected(), "ResumeButton");
    // Resume is the first entry, so one step up lands on the last, Restart, and one step down
    // comes back to Resume.
    Button("dpup");
    EXPECT_EQ(Selected(), "RestartButton") << "the list wraps around";
    Button("dpdown");
    EXPECT_EQ(Selected(), "ResumeButton");
    Button("a");
    EXPECT_FALSE(Pause()->IsPaused());

    // The level is won by a direct call, so the pad has only the success panel to deal with.
    UiManagerSystem::Instance()->FinishLevel();
    world->RunFrames(2);
    EXPECT_EQ(Selected(), "NextButton");
    Button("a");
    world->RunFrames(3);
    EXPECT_EQ(SaveManager::Instance()->SaveState.LastLevelIndex, 2) << "NEXT opened level 2";
    HoldButton("dpup", 20);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    Die();
    EXPECT_EQ(Selected(), "RestartButton");
    Button("a");
    world->RunFrames(3);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);
    // Still 2 after the restart: RESTART opens the same level again, where NEXT had moved on from
    // level 1.
    EXPECT_EQ(SaveManager::Instance()->SaveState.LastLevelIndex, 2);
}

// On a place screen the keys and stick still walk the player out, while the d-pad and Tab
// move through the screen's buttons and Enter or A presses them; a touch hides the frame.
TEST_F(KeysAndPad, OnAPlaceScreenArrowsWalkWhileTheDpadAndTabChoose) {
    BootAndStart();
    UiManagerSystem* ui = UiManagerSystem::Instance();
    ui->OpenUiPanel(UiPanelType::PlaceSellerPanel, false);
    GameObject* panel = ui->GetTargetUiPanelObject(UiPanelType::PlaceSellerPanel);
    int pressed[2] = {0, 0};
    // Equal minimum and maximum anchors pin each button to a point: i = 0 gives 0.25 of the
    // panel's width and i = 1 gives 0.75, both at half height. Right therefore lies one d-pad step
    // to the right of Left.
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create(i == 0 ? "Left" : "Right");
        go->transform().SetParent(&panel->transform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->SetAnchors({0.25f + 0.5f * i, 0.5f}, {0.25f + 0.5f * i, 0.5f});
        rect->SetSizeDelta({200, 120});
        go->AddComponent<Image>();
        // The index is captured by value because it changes with the loop, and the counters by
        // reference because the checks below read them.
        go->AddComponent<engine::Button>()->onClick.Subscribe([&pressed, i] { ++pressed[i]; });
    }
    world->RunFrames(2);
    EXPECT_TRUE(world->touch().keysAndStickWalk());
    EXPECT_FALSE(world->touch().dpadWalks());

    Button("dpright");
    EXPECT_EQ(Selected(), "Left") << "the first step selects the screen's first button";
    Button("dpright");
    EXPECT_EQ(Selected(), "Right");
    // A presses Right, Tab goes round to Left and Enter presses that. Counts of exactly 1 show
    // that no press fired twice or reached both buttons.
    Button("a");
    Key("Tab");
    EXPECT_EQ(Selected(), "Left");
    Key("Return");
    EXPECT_EQ(pressed[0], 1);
    EXPECT_EQ(pressed[1], 1);
    EXPECT_EQ(FrameQuads(*world), 4);

    const glm::vec3 start = LevelReferences::Instance()->Player()->transform().position();
    Hold("Up", 40);
    EXPECT_GT(glm::length(LevelReferences::Instance()->Player()->transform().position() - start), 0.5f)
        << "the arrows still walk on a place screen";
    // Left was already selected before the walk. Had that selection lasted, Tab would have stepped
    // on from it, so landing on Left shows that the choice starts over.
    Key("Tab");
    EXPECT_EQ(Selected(), "Left") << "walking took the joystick; Tab comes back to the screen";
    Tap({270, 200});
    EXPECT_FALSE(world->eventSystem().highlightSelection()) << "a touch hides the keys' frame";
}

// The shipped craft screen without a pointer: the d-pad reaches its tabs and the merge
// area's buttons, and A on the inventory tab shows the inventory.
TEST_F(KeysAndPad, TheCraftScreenIsUsableWithThePadAlone) {
    BootAndStart();
    UiManagerSystem* ui = UiManagerSystem::Instance();
    ui->OpenUiPanel(UiPanelType::PlaceCraftPanel, false);
    world->RunFrames(2);
    GameObject* panel = ui->GetTargetUiPanelObject(UiPanelType::PlaceCraftPanel);
    ASSERT_TRUE(panel->activeInHierarchy());
    // A set counts each name once, so going back and forth between two buttons cannot reach the
    // three names asked for below.
    std::set<std::string> reached;
    for (const char* step : {"dpright", "dpright", "dpdown", "dpdown", "dpright", "dpdown", "dpdown"}) {
        Button(step);
        GameObject* selected = world->eventSystem().currentSelectedGameObject();
        ASSERT_NE(selected, nullptr) << step;
        EXPECT_NE(selected->transform().parent(), nullptr);
        reached.insert(selected->name());
    }
    EXPECT_TRUE(reached.count("MergeTab") || reached.count("InventoryTab")) << "the tabs are reached";
    EXPECT_GE(reached.size(), 3u) << "the d-pad moves between the screen's buttons";

    GameObject* inventoryTab = panel->transform().Find("Tabs/InventoryTab") ? &panel->transform().Find("Tabs/InventoryTab")->gameObject() : nullptr;
    ASSERT_NE(inventoryTab, nullptr);
    GameObject* mergeTab = &panel->transform().Find("Tabs/MergeTab")->gameObject();
    // The tab is selected from code, so this part does not depend on where the d-pad steps above
    // ended.
    world->eventSystem().SetSelectedGameObject(mergeTab);
    Button("a");
    Transform* inventoryArea = panel->transform().Find("Areas/InventoryArea");
    // A later sibling is drawn over an earlier one, so index 0 puts the inventory area underneath.
    // Pressing the merge tab first fixes this starting point, and the change to 1 below must then
    // come from the inventory tab.
    EXPECT_EQ(inventoryArea->GetSiblingIndex(), 0) << "the merge tab brings the merge area on top";
    world->eventSystem().SetSelectedGameObject(inventoryTab);
    Button("a");
    EXPECT_EQ(inventoryArea->GetSiblingIndex(), 1) << "A on the inventory tab brings the inventory on top";
}
