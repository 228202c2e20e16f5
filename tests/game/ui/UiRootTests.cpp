/*
 * Boots the real start scene and checks that the UI root laid out there is wired to the game. The
 * root lives in the persistent scene, so a single pointer to its manager serves a test while
 * levels are swapped underneath. Touches go through the input system at the centre of a button's
 * rectangle, which tests layout and touch priority together with the handlers. Level changes are
 * then read from the save, the active scene and the open panels.
 */
#include <set>

#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/ui/UiTutorial.h"
#include "game/ui/UiTutorialManager.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

/// The shipped UI root in the shipped start scene, booted into level 1.
class UiRoot : public GameFixture {
protected:
    void BootToLevel() {
        Boot();
        // The start scene has to hand over to the level before the tests look at the UI.
        world->RunFrames(2);
        ui = UiManagerSystem::TryInstance();
        ASSERT_NE(ui, nullptr);
    }
    GameObject* Panel(UiPanelType type) const { return ui->GetTargetUiPanelObject(type); }
    std::string Caption() const {
        return ui->gameObject().transform().Find("GamePanel/LevelCaption")->gameObject().GetComponent<Text>()->text();
    }
    Button* ButtonAt(const char* path) const {
        // A wrong path gives null instead of a crash here, though Tap() needs a real button.
        Transform* t = ui->gameObject().transform().Find(path);
        return t ? t->gameObject().GetComponent<Button>() : nullptr;
    }
    void Tap(Button* button) {
        // Layout is refreshed first, because a panel opened in the same frame may not have its
        // final rectangle yet. Down and up then get a frame each, so the button sees a full press.
        Canvas::ForceUpdateCanvases();
        const glm::vec2 at = button->gameObject().GetComponent<RectTransform>()->screenRect().center();
        world->touch().InjectDown(0, at);
        world->RunFrames(1);
        world->touch().InjectUp(0);
        world->RunFrames(1);
    }

    UiManagerSystem* ui = nullptr;
};

TEST_F(UiRoot, TheLayoutHasOnePanelPerTypeAndSurvivesTheSwitchToTheLevel) {
    BootToLevel();
    std::set<UiPanelType> types;
    // insert() reports false for a type already in the set, so a duplicate panel fails here and a
    // missing one fails the count below.
    for (const auto& panel : ui->UiPanels()) EXPECT_TRUE(types.insert(panel->UiPanelType()).second) << "one panel per type";
    EXPECT_EQ(types.size(), 8u);
    // The active scene is the level while the root belongs to the persistent one, which is why
    // loading another level does not take the UI with it.
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), 1);
    EXPECT_EQ(ui->gameObject().scene(), &world->scenes().persistentScene());

    ASSERT_TRUE(ui->JoystickUiGO);
    EXPECT_TRUE(ui->JoystickUiGO->CompareTag("_Joystick"));
    EXPECT_NE(ui->JoystickUiGO->GetComponent<FloatingJoystick>(), nullptr);
    EXPECT_TRUE(ui->JoystickUiGO->activeInHierarchy());
    ASSERT_TRUE(ui->DamageIndicator);
    EXPECT_FALSE(ui->DamageIndicator->activeSelf());
    ASSERT_TRUE(ui->FinishButton);
    EXPECT_FALSE(ui->FinishButton->activeSelf());
    EXPECT_NE(ui->UiTutorialManager(), nullptr);
    EXPECT_NE(ui->UiLevelProgressManager(), nullptr);

    for (UiPanelType type : types) {
        const bool open = type == UiPanelType::GamePanel || type == UiPanelType::ScorePanel;
        EXPECT_EQ(Panel(type)->activeSelf(), open) << "panel " << static_cast<int>(type);
    }
}

TEST_F(UiRoot, TheCaptionNamesTheLevelCounterOfEveryLevelThatOpens) {
    BootToLevel();
    EXPECT_EQ(Caption(), "LEVEL 1");
    // Opening the next level adds one, so the caption reads 12. Reopening the same level leaves
    // the counter and the caption as they are.
    SaveManager::Instance()->SaveState.LevelCounter = 11;
    LevelManager::Instance()->OpenNextLevelScene();
    EXPECT_EQ(Caption(), "LEVEL 12");
    world->RunFrames(1);
    LevelManager::Instance()->OpenTheSameLevel();
    EXPECT_EQ(Caption(), "LEVEL 12");
}

TEST_F(UiRoot, TheDragHintShowsUntilTheFirstTouchAndReturnsWithTheNextLevel) {
    BootToLevel();
    GameObject* hint = ui->UiTutorialManager()->TargetTutorialObject();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->GetComponent<UiTutorial>()->UiTutorialTypes, UiTutorialTypes::DragToMove);
    EXPECT_TRUE(hint->activeInHierarchy());

    world->touch().InjectDown(0, {270, 300});
    world->RunFrames(1);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    EXPECT_FALSE(hint->activeSelf());
    world->touch().InjectUp(0);
    world->RunFrames(1);

    LevelManager::Instance()->OpenNextLevelScene();
    // Read without running a frame: the hint comes back as part of opening the level.
    EXPECT_TRUE(hint->activeSelf());
}

TEST_F(UiRoot, TheFinishButtonTakesItsTouchOverTheJoystickAndWinsTheLevel) {
    BootToLevel();
    // Starts the level first, since finishing has no effect on a level that has not started.
    world->touch().InjectDown(0, {270, 300});
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(1);
    ui->ShowFinishButton();
    Tap(ButtonAt("GamePanel/FinishButton"));
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished);
    EXPECT_TRUE(Panel(UiPanelType::SuccessPanel)->activeSelf());
    EXPECT_FALSE(Panel(UiPanelType::GamePanel)->activeSelf());
    // The joystick goes with the win, so later touches on the result screen do not steer.
    EXPECT_FALSE(ui->JoystickUiGO->activeSelf());
}

TEST_F(UiRoot, ResultButtonsOpenTheNextOrTheSameLevel) {
    BootToLevel();
    SaveState& s = SaveManager::Instance()->SaveState;
    struct Case {
        UiPanelType panel;
        const char* button;
        int expectedIndex;
        int counterStep;
    };
    // The cases build on each other. From level 1, next goes to 2, restart stays on 2 and next
    // goes to 3, while the counter moves by 1, 0 and 1, so they cannot be reordered.
    for (Case c : {Case{UiPanelType::SuccessPanel, "SuccessPanel/NextButton", 2, 1},
                   Case{UiPanelType::FailPanel, "FailPanel/RestartButton", 2, 0},
                   Case{UiPanelType::SuccessPanel, "SuccessPanel/NextButton", 3, 1}}) {
        SCOPED_TRACE(c.button);
        ui->OpenUiPanel(c.panel, true);
        // Read before the tap, which already changes the counter.
        const int counter = s.LevelCounter;
        Tap(ButtonAt(c.button));
        EXPECT_EQ(s.LastLevelIndex, c.expectedIndex);
        EXPECT_EQ(s.LevelCounter, counter + c.counterStep);
        EXPECT_EQ(world->scenes().activeScene().buildIndex(), c.expectedIndex);
        EXPECT_TRUE(Panel(UiPanelType::GamePanel)->activeSelf()) << "the opened level shows the play panels";
        EXPECT_FALSE(Panel(c.panel)->activeSelf());
    }
}

TEST_F(UiRoot, TheDamageFlashFadesFromRedAndRestsClear) {
    BootToLevel();
    Image* red = ui->DamageIndicator->GetComponent<Image>();
    ASSERT_NE(red, nullptr);
    EXPECT_FALSE(red->raycastTarget()) << "the flash never takes a touch from the joystick";
    ui->DamageIndicatorSeq();
    const float peak = red->color().a;
    EXPECT_GT(peak, 0.0f);
    // Half way through the 0.3 s flash, so the red is weaker than at the start but not gone.
    world->Frame(0.15f);
    EXPECT_LT(red->color().a, peak);
    EXPECT_GT(red->color().a, 0.0f);
    // Brings the total to 0.35 s, past the end. The image must rest at zero alpha as well as being
    // switched off.
    world->Frame(0.2f);
    EXPECT_FALSE(ui->DamageIndicator->activeSelf());
    EXPECT_EQ(red->color().a, 0.0f);
}
