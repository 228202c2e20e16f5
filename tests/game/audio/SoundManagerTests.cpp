/*
 * Runs the shipped game headless and checks which music is current and how often sound events
 * start. Each test boots a world through GameFixture, changes panels, game state or touches, then
 * runs frames before asking, because the sound side catches up during a frame. Music is read from
 * the world's AudioSystem, event counts from GameSound.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Button.h"
#include "game/GameFixture.h"
#include "game/audio/GameSound.h"
#include "game/core/GameManager.h"
#include "game/ui/UiManagerSystem.h"

using Zanthe::UiSystem::UiManagerSystem;

namespace {

// The size test must come first: with a tail longer than the text the unsigned subtraction would
// wrap and compare would throw.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

class SoundManager : public GameFixture {};

TEST_F(SoundManager, TheMusicFollowsWhatIsOnScreen) {
    Boot();
    world->RunFrames(2);
    engine::AudioSystem& audio = world->audio();
    EXPECT_TRUE(EndsWith(audio.currentMusic(), "sounds/music_play.wav")) << audio.currentMusic();

    UiManagerSystem::Instance()->OpenUiPanel(UiPanelType::PlaceSellerPanel, false);
    world->RunFrames(1);
    EXPECT_TRUE(EndsWith(audio.currentMusic(), "sounds/music_screens.wav")) << "a place screen over the game";
    // The score panel is opened on top of the game panel and play music is still expected, so not
    // every extra panel counts as a screen.
    UiManagerSystem::Instance()->OpenUiPanel(UiPanelType::GamePanel, true);
    UiManagerSystem::Instance()->OpenUiPanel(UiPanelType::ScorePanel, false);
    world->RunFrames(1);
    EXPECT_TRUE(EndsWith(audio.currentMusic(), "sounds/music_play.wav")) << "back to play";

    // No panel changes here: the game state alone has to switch the music, and switch it back.
    GameManager::SetCurrentGameState(GameState::GamePause);
    world->RunFrames(1);
    EXPECT_TRUE(EndsWith(audio.currentMusic(), "sounds/music_screens.wav")) << "paused";
    GameManager::SetCurrentGameState(GameState::GamePlay);
    world->RunFrames(1);
    EXPECT_TRUE(EndsWith(audio.currentMusic(), "sounds/music_play.wav"));
}

TEST_F(SoundManager, AButtonPressAndALevelStartAreHeard) {
    Boot();
    world->RunFrames(2);
    // The first touch is what starts the level, so the level start sound is due within the next
    // frames.
    world->touch().InjectDown(0, {270.0f, 300.0f});
    world->RunFrames(2);
    EXPECT_EQ(GameSound::StartCount(SoundEvent::LevelStart), 1);
    UiManagerSystem::Instance()->ShowFinishButton();
    engine::Button* finish = UiManagerSystem::Instance()->FinishButton.Get()->GetComponent<engine::Button>();
    ASSERT_NE(finish, nullptr);
    finish->Press();  // wins the level: the press and the win both sound
    world->RunFrames(1);
    EXPECT_EQ(GameSound::StartCount(SoundEvent::ButtonPress), 1);
    EXPECT_EQ(GameSound::StartCount(SoundEvent::Win), 1);
    // Guards against the end of a level sounding both outcomes.
    EXPECT_EQ(GameSound::StartCount(SoundEvent::Loss), 0);
}
