#include <functional>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/GameSummary.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/LevelReferences.h"
#include "game/pause/PauseFixture.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/settings/UiSettingsPanel.h"
#include "game/ui/UiManagerSystem.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

using namespace engine;

namespace {

/// Where each zombie of the level stands, by its object's id (the list changes as they die).
std::map<int, glm::vec3> ZombiePositions() {
    std::map<int, glm::vec3> at;
    for (const auto& z : LevelReferences::Instance()->ZombieContorller()->Zombies())
        if (z.Get()) at[z->gameObject().GetInstanceID()] = z->transform().position();
    return at;
}

float LargestMove(const std::map<int, glm::vec3>& a, const std::map<int, glm::vec3>& b) {
    float most = 0.0f;
    for (const auto& [id, p] : a)
        if (auto it = b.find(id); it != b.end()) most = std::max(most, glm::length(it->second - p));
    return most;
}

bool SummarySaysPaused() {
    nlohmann::json summary;
    AddGameSummary(summary);
    return summary.value("paused", false);
}

}  // namespace

class PauseTable : public PauseFixture {
protected:
    /// The window as SDL reports it: focus taken, then the event.
    void WindowEvent(SDL_WindowEventID id) {
        SDL_Event gained{};
        gained.type = SDL_WINDOWEVENT;
        gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        world->keys().HandleSdlEvent(gained);
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<uint8_t>(id);
        world->keys().HandleSdlEvent(e);
        world->RunFrames(1);
        SDL_Event restored{};
        restored.type = SDL_WINDOWEVENT;
        restored.window.event = SDL_WINDOWEVENT_RESTORED;
        world->keys().HandleSdlEvent(restored);
    }
};

// Every way in stops the clock, the zombies' walk and their bites; every way out lets them
// go on. One level, paused and resumed in turn, so each pair starts from a running game.
TEST_F(PauseTable, EachWayInStopsTheGameAndEachWayBackResumesIt) {
    BootAndStart();
    world->RunFrames(60);  // the horde is on its way
    Player* player = LevelReferences::Instance()->Player();
    ZombieContorller* horde = LevelReferences::Instance()->ZombieContorller();
    ASSERT_FALSE(horde->Zombies().empty());

    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Way> in = {
        {"Escape", [&] { Key("Escape"); }},
        {"the bound pause key P", [&] { Key("P"); }},
        {"the pad's Start", [&] { Button("start"); }},
        {"the pause button", [&] { TapObject(*Find("GamePanel/PauseButton")); }},
        {"focus lost", [&] { WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }},
        {"minimised", [&] { WindowEvent(SDL_WINDOWEVENT_MINIMIZED); }},
    };
    const std::vector<Way> back = {
        {"Escape", [&] { Key("Escape"); }},
        {"P", [&] { Key("P"); }},
        {"the pad's Start", [&] { Button("start"); }},
        {"the pad's B", [&] { Button("b"); }},
        {"Enter on the selected Resume", [&] { Key("Return"); }},
        {"a tap on Resume", [&] { TapObject(*Find("PausePanel/ResumeButton")); }},
    };
    for (size_t i = 0; i < in.size(); ++i) {
        SCOPED_TRACE(std::string("in: ") + in[i].name + ", back: " + back[i].name);
        const int pausesBefore = Pause()->PauseCount();
        in[i].act();
        ASSERT_TRUE(Pause()->IsPaused());
        EXPECT_EQ(Pause()->PauseCount(), pausesBefore + 1) << "one input, one pause";
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_EQ(GameManager::CurrentGameState, GameState::GamePause);
        EXPECT_TRUE(SummarySaysPaused());
        EXPECT_TRUE(Find("PausePanel")->activeInHierarchy());
        EXPECT_EQ(Selected(), "ResumeButton") << "Resume is ready for Enter";

        // A zombie put right on the character neither walks nor bites while paused.
        // A new biter each round: one still touching the character enters no new contact.
        Zombie* biter = horde->Zombies()[i].Get();
        ASSERT_NE(biter, nullptr);
        const glm::vec3 p = player->transform().position();
        biter->transform().SetPosition({p.x + 0.3f, biter->transform().position().y, p.z});
        world->RunFrames(1);  // its agent settles it on the ground
        const int health = player->PlayerHealth()->Health();
        const std::map<int, glm::vec3> before = ZombiePositions();
        world->RunFrames(120);
        EXPECT_EQ(player->PlayerHealth()->Health(), health) << "no bite while paused";
        EXPECT_LT(LargestMove(before, ZombiePositions()), 1e-4f) << "no zombie walks while paused";
        EXPECT_TRUE(Pause()->IsPaused()) << "a pause never ends by itself";

        back[i].act();
        ASSERT_FALSE(Pause()->IsPaused());
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(GameManager::CurrentGameState, GameState::GamePlay);
        EXPECT_FALSE(SummarySaysPaused());
        EXPECT_FALSE(Find("PausePanel")->activeInHierarchy());
        const std::map<int, glm::vec3> resumed = ZombiePositions();
        world->RunFrames(60);
        EXPECT_GT(LargestMove(resumed, ZombiePositions()), 0.05f) << "the horde walks again";
        EXPECT_LT(player->PlayerHealth()->Health(), health) << "the zombie on the character bites again";
        player->PlayerHealth()->SetPlayerHealth(player->PlayerHealth()->FullHealth());
    }
}

// The presentation managers hold through the game's pause and play events, scaled tweens
// hold, and the pause panel's own fade runs on the real clock.
TEST_F(PauseTable, AnimatorsAndScaledTweensHoldWhileThePanelFadesIn) {
    BootAndStart();
    world->RunFrames(30);
    int paused = 0, played = 0;
    GameManager::OnGamePaused.Subscribe(this, [&] { ++paused; });
    GameManager::OnGamePlay.Subscribe(this, [&] { ++played; });
    float scaledValue = 0.0f;
    Tweens::To<float>([&] { return scaledValue; }, [&](float v) { scaledValue = v; }, 1.0f, 1.0f, nullptr);
    world->RunFrames(6);
    Key("Escape");
    const float held = scaledValue;
    world->RunFrames(6);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(scaledValue, held) << "a tween on the scaled clock holds";
    Image* dim = Find("PausePanel")->GetComponent<Image>();
    ASSERT_NE(dim, nullptr);
    world->RunFrames(30);
    EXPECT_NEAR(dim->color().a, 0.78f, 1e-3f) << "the panel faded in on the real clock";
    Key("Escape");
    world->RunFrames(6);
    EXPECT_EQ(played, 1);
    EXPECT_GT(scaledValue, held) << "the scaled tween goes on after the pause";
    GameManager::OnGamePaused.Unsubscribe(this);
    GameManager::OnGamePlay.Unsubscribe(this);
}

// A finished level takes no pause (its panels already hold the horde), and a touch while
// paused never starts a waiting level.
TEST_F(PauseTable, NoPauseOnAFinishedLevelAndNoStartWhilePaused) {
    Boot();
    world->RunFrames(3);
    Key("Escape");
    ASSERT_TRUE(Pause()->IsPaused());
    Tap({270, 900});  // the pause panel's dim background, nowhere near a button
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);
    TapObject(*Find("PausePanel/RestartButton"));
    EXPECT_FALSE(Pause()->IsPaused()) << "restart resumes";
    world->RunFrames(3);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);
    Tap({270, 200});
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);

    Player* player = LevelReferences::Instance()->Player();
    player->PlayerHealth()->SetPlayerHealth(0);
    world->RunFrames(60);
    ASSERT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished);
    Key("Escape");
    Button("start");
    EXPECT_FALSE(Pause()->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

// On the settings screen a key row takes the next key: Escape then only cancels the wait,
// a key pressed is the new binding and walks from then on, and a second Escape goes back.
TEST_F(PauseTable, AKeyBeingBoundBelongsToTheSettingsScreen) {
    const GameSettings saved = GameSettings::Current();
    BootAndStart();
    Key("Escape");
    TapObject(*Find("PausePanel/SettingsButton"));
    ASSERT_TRUE(Pause()->IsSettingsOpen());
    UiSettingsPanel* settings = UiSettingsPanel::Find();
    settings->Change(SettingsOption::KeyUp);
    world->RunFrames(1);
    Key("Escape");
    EXPECT_TRUE(Pause()->IsSettingsOpen()) << "Escape cancelled the binding, nothing more";
    EXPECT_FALSE(settings->waitingForKey().has_value());
    EXPECT_EQ(GameSettings::Current().Keys.Up, "W");

    settings->Change(SettingsOption::KeyUp);
    world->RunFrames(1);
    const std::string selected = Selected();
    Key("Down");
    EXPECT_EQ(GameSettings::Current().Keys.Up, "Down");
    EXPECT_EQ(Selected(), selected) << "the bound key moved no selection";
    Key("Escape");
    EXPECT_FALSE(Pause()->IsSettingsOpen());
    EXPECT_TRUE(Pause()->IsPaused());
    Key("Escape");
    ASSERT_FALSE(Pause()->IsPaused());

    settings->Change(SettingsOption::KeyUp);  // bound again off the pause, straight from code
    world->RunFrames(1);
    Key("I");
    ASSERT_EQ(GameSettings::Current().Keys.Up, "I");
    world->RunFrames(2);
    Player* player = LevelReferences::Instance()->Player();
    const glm::vec3 start = player->transform().position();
    world->keys().InjectKey("I", true);
    world->RunFrames(40);
    world->keys().InjectKey("I", false);
    world->RunFrames(2);
    EXPECT_GT(glm::length(player->transform().position() - start), 0.5f) << "the rebound key walks";

    // The damage flash over the screen takes no keys from the walk.
    Zanthe::UiSystem::UiManagerSystem::Instance()->DamageIndicatorSeq();
    world->RunFrames(1);
    EXPECT_TRUE(world->touch().keysAndStickWalk());
    GameSettings::Current() = saved;
}
