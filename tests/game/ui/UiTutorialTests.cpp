#include "GameFixture.h"
#include "engine/input/TouchInput.h"
#include "game/core/LevelManager.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiTutorialManager.h"

using Zanthe::UiSystem::UiManagerSystem;

class TutorialHint : public GameFixture {
protected:
    engine::GameObject* Hint() { return UiManagerSystem::Instance()->UiTutorialManager()->TargetTutorialObject(); }
};

// A touch held from the program's first frame starts the level the start scene opens, and
// the hint, whose listening begins a moment later, goes away with it.
TEST_F(TutorialHint, ATouchHeldFromTheFirstFrameStartsTheLevelAndHidesTheHint) {
    Boot();
    world->touch().InjectDown(0, {270, 200});
    world->RunFrames(60);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    ASSERT_NE(Hint(), nullptr);
    EXPECT_FALSE(Hint()->activeSelf());
    world->touch().InjectUp(0);
    world->RunFrames(2);
}

// A level started in its first frames, before the hint listens, still hides the hint; a
// level opened later shows it again until its first touch.
TEST_F(TutorialHint, ALevelStartedInItsFirstFramesHidesTheHint) {
    Boot();
    world->RunFrames(1);
    world->touch().InjectDown(0, {270, 200});
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(30);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    EXPECT_FALSE(Hint()->activeSelf());

    LevelManager::Instance()->OpenTheSameLevel();
    world->RunFrames(30);
    EXPECT_TRUE(Hint()->activeSelf()) << "a newly opened level shows the hint";
    world->touch().InjectDown(0, {270, 200});
    world->RunFrames(1);
    world->touch().InjectUp(0);
    world->RunFrames(2);
    EXPECT_FALSE(Hint()->activeSelf());
}
