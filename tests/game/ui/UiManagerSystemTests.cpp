/*
 * Checks the UI manager on a small UI root built in code, with a level added by the tests that
 * need zombies or a character. Tests open panels through the manager, then read back which panels
 * are active and whether the registered zombies are held. Level events, the finish button, the
 * damage flash and the feedback sequence are driven the same way, with hand-sized frames placing
 * each check just before or after a moment in time. Level state, haptics and time scale are
 * global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/platform/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/framework/InputManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerParticle.h"
#include "game/ui/UiFeedbackSequence.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"
#include "game/zombies/ZombieMovement.h"

using namespace engine;
using Zanthe::UiSystem::UiManagerSystem;

namespace {

// The order matters twice. The panels are created in this order and panel() indexes them by the
// type's numeric value, so each position must equal its enum value. OpenPanels() also reports in
// this order, so expected lists have to be written in it.
constexpr std::array kAllPanels{UiPanelType::GamePanel,       UiPanelType::SuccessPanel,
                                UiPanelType::FailPanel,       UiPanelType::ScorePanel,
                                UiPanelType::PlaceCraftPanel, UiPanelType::PlaceSellerPanel,
                                UiPanelType::PlaceUpgradePlayerPanel, UiPanelType::PlaceUpgradeWeaponPanel};

/// A UI root built in code with one panel per type, the flash and the finish button,
/// and optionally a level with zombies and a character.
class UiPanels : public ::testing::Test {
protected:
    void SetUp() override {
        // Level state and the haptics record are static and would otherwise carry over from the
        // test before.
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
        Haptics::Clear();
        GameObject* root = GameObject::Create("UiRoot");
        root->SetActive(false);  // everything below exists before the manager's creation step
        for (UiPanelType type : kAllPanels) {
            GameObject* panel = Child(root, "Panel");
            panel->AddComponent<UiPanel>()->SetUiPanelType(type);
            panel->SetActive(false);
            panels.push_back(panel);
        }
        finish = Child(panel(UiPanelType::GamePanel), "FinishButton");
        finish->SetActive(false);
        flash = Child(root, "DamageIndicator");
        flash->SetActive(false);
        ui = root->AddComponent<UiManagerSystem>();
        ui->FinishButton = finish;
        ui->DamageIndicator = flash;
        root->SetActive(true);
    }
    void TearDown() override {
        // A test that pauses the game leaves the scale at 0, which would stop scaled time in
        // whatever runs next.
        Time::SetTimeScale(1.0f);
        LevelManager::CurrentLevelState = LevelState::LevelOpened;
    }

    static GameObject* Child(GameObject* parent, const char* name) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetParent(&parent->transform());
        return go;
    }

    /// A level of `count` registered zombies plus one that was switched off when the level
    /// was made, and a character with its upgrade effect.
    void BuildLevel(int count) {
        GameObject* level = GameObject::Create("Level");
        // Kept inactive while it is put together, so the components come alive in one go at
        // SetActive(true) below, when the zombies and the effect are in place.
        level->SetActive(false);
        level->AddComponent<LevelReferences>();
        GameObject* controller = Child(level, "Zombies");
        controller->AddComponent<ZombieContorller>();
        // Runs to count inclusive, so BuildLevel(3) makes four zombies. The fourth is switched off
        // before the level wakes and so stays out of the controller's list.
        for (int i = 0; i <= count; ++i) {
            GameObject* zombie = Child(controller, "Zombie");
            movements.push_back(zombie->AddComponent<ZombieMovement>());
            zombie->AddComponent<Zombie>();
            if (i == count) zombie->SetActive(false);
        }
        // Moved out of movements so that ZombiesHeld() asks the registered zombies alone.
        unregistered = movements.back();
        movements.pop_back();
        GameObject* player = Child(level, "Player");
        upgradeEffect = Child(player, "UpgradeEffect")->AddComponent<ParticleSystem>();
        // A looping effect keeps emitting once started, so a later check does not depend on how
        // long one burst lasts. Stop() gives it a silent start.
        upgradeEffect->SetLooping(true);
        upgradeEffect->Stop();
        player->AddComponent<PlayerParticle>()->PlayerUpgradeParticle = upgradeEffect;
        player->AddComponent<Player>();
        level->SetActive(true);
        // Switched on after the level woke: it is now active like the others, and its absence from
        // the list is the one thing that sets it apart.
        unregistered->gameObject().SetActive(true);
    }

    // Gives null once the panel's object has been destroyed, which OpenPanels() allows for.
    GameObject* panel(UiPanelType type) const { return panels[static_cast<size_t>(type)].Get(); }
    std::vector<UiPanelType> OpenPanels() const {
        std::vector<UiPanelType> open;
        for (UiPanelType type : kAllPanels)
            if (panel(type) && panel(type)->activeSelf()) open.push_back(type);
        return open;
    }
    /// Held or released as one: -1 when the zombies disagree.
    int ZombiesHeld() const {
        // Needs at least one zombie, and all of them alive: movements holds plain pointers, so
        // this must not be called after a test destroys one of them.
        int held = movements.front()->PreventMovement();
        for (ZombieMovement* m : movements)
            if (m->PreventMovement() != static_cast<bool>(held)) return -1;
        return held;
    }

    World world;
    UiManagerSystem* ui = nullptr;
    // Held through Ref because a test destroys a panel and then expects to read null for it.
    std::vector<Ref<GameObject>> panels;
    GameObject* finish = nullptr;
    GameObject* flash = nullptr;
    std::vector<ZombieMovement*> movements;
    ZombieMovement* unregistered = nullptr;
    ParticleSystem* upgradeEffect = nullptr;
};

using P = UiPanelType;

TEST_F(UiPanels, CollectsEveryPanelIncludingInactiveOnesAndFindsThemByType) {
    ASSERT_EQ(ui->UiPanels().size(), kAllPanels.size());
    for (UiPanelType type : kAllPanels) EXPECT_EQ(ui->GetTargetUiPanelObject(type), panel(type));
    EXPECT_EQ(ui, UiManagerSystem::TryInstance());
}

TEST_F(UiPanels, OpeningAPanelKeepsOrClosesTheOthers) {
    ui->SetOpeningUiPanelsActive();
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
    ui->OpenUiPanel(P::PlaceSellerPanel, false);
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel, P::PlaceSellerPanel})) << "a place screen opens on top";
    ui->OpenUiPanel(P::FailPanel, true);
    EXPECT_EQ(OpenPanels(), (std::vector{P::FailPanel}));
    ui->CloseAllUiPanels();
    EXPECT_TRUE(OpenPanels().empty());
}

TEST_F(UiPanels, TheOpenedPanelAloneDecidesWhetherZombiesAreHeld) {
    BuildLevel(3);
    // Play panels start from held zombies and the other panels from released ones. For FailPanel
    // the zombies are set free first and must end up held.
    for (UiPanelType type : kAllPanels) {
        const bool play = type == P::GamePanel || type == P::ScorePanel;
        // From the opposite state, so every row shows a change.
        for (ZombieMovement* m : movements) m->SetPreventMovement(play);
        ui->OpenUiPanel(type, false);
        EXPECT_EQ(ZombiesHeld(), play ? 0 : 1) << "panel " << static_cast<int>(type);
    }
    // The last type in the loop is one that holds zombies, so if the manager reached this one it
    // would still be held here.
    EXPECT_FALSE(unregistered->PreventMovement()) << "a zombie outside the list is never touched";

    ui->SetOpeningUiPanelsActive();
    ui->OpenUiPanel(P::PlaceSellerPanel, false);
    EXPECT_EQ(ZombiesHeld(), 1);
    // The place screen is still open underneath, so the result follows the panel opened last and
    // not the set of open panels.
    ui->OpenUiPanel(P::ScorePanel, false);
    EXPECT_EQ(ZombiesHeld(), 0) << "the money counter over an open place screen releases them";
    EXPECT_TRUE(panel(P::PlaceSellerPanel)->activeSelf());
}

TEST_F(UiPanels, ZombiesThatDiedOrAnEmptyListAreSkipped) {
    BuildLevel(2);
    Destroy(&movements[0]->gameObject());
    // Destruction takes effect by the end of the frame, so the next opening meets a list with a
    // dead entry. From here on only movements[1] may be read.
    world.RunFrames(1);
    ui->OpenUiPanel(P::PlaceCraftPanel, false);
    EXPECT_TRUE(movements[1]->PreventMovement());

    // A level without zombies: panels still open, nothing else happens.
    Destroy(&movements[1]->gameObject());
    world.RunFrames(1);
    ui->OpenUiPanel(P::SuccessPanel, true);
    EXPECT_EQ(OpenPanels(), (std::vector{P::SuccessPanel}));
}

TEST_F(UiPanels, TheSuccessPanelHidesTheFinishButtonOnlyWhenALevelIsThere) {
    // This half has to come before BuildLevel(): with no level references yet, opening a panel
    // stops after the panels themselves.
    ui->ShowFinishButton();
    ui->OpenUiPanel(P::SuccessPanel, true);
    EXPECT_TRUE(finish->activeSelf()) << "without level references the rest of the opening is skipped";

    BuildLevel(1);
    ui->OpenUiPanel(P::FailPanel, true);
    EXPECT_TRUE(finish->activeSelf()) << "the fail panel leaves the button alone";
    ui->OpenUiPanel(P::SuccessPanel, true);
    EXPECT_FALSE(finish->activeSelf());
}

TEST_F(UiPanels, APanelTypeWithoutAPanelShowsNothingAndHoldsNobody) {
    BuildLevel(2);
    Destroy(panel(P::PlaceSellerPanel));
    // The frame completes the destruction, after which the lookup by type finds nothing.
    world.RunFrames(1);
    ui->SetOpeningUiPanelsActive();
    // Opening the play panels released the zombies, and a type with no panel must leave them that
    // way, although a present PlaceSellerPanel would hold them.
    ui->OpenUiPanel(P::PlaceSellerPanel, false);
    EXPECT_EQ(ZombiesHeld(), 0);
    EXPECT_EQ(ui->GetTargetUiPanelObject(P::PlaceSellerPanel), nullptr);
    // With closing requested, the two play panels shut and nothing takes their place.
    ui->OpenUiPanel(P::PlaceSellerPanel, true);
    EXPECT_TRUE(OpenPanels().empty()) << "only the closing happened";
}

TEST_F(UiPanels, OpeningALevelShowsThePlayPanelsAndReleasesTheZombies) {
    BuildLevel(2);
    ui->ShowFinishButton();
    ui->OpenUiPanel(P::FailPanel, true);
    // The manager is not called directly here; it reacts to the level event it subscribed to when
    // it was enabled.
    LevelManager::Instance()->InvokeOnLevelOpened();
    EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel, P::ScorePanel}));
    EXPECT_EQ(ZombiesHeld(), 0);
    EXPECT_FALSE(finish->activeSelf()) << "a lost level's finish button does not carry into the restart";

    // Disabling drops the subscription, but direct calls such as the OpenUiPanel below still work.
    // The fail panel staying open shows that the event went unheard.
    ui->SetEnabled(false);
    ui->OpenUiPanel(P::FailPanel, true);
    LevelManager::Instance()->InvokeOnLevelOpened();
    EXPECT_EQ(OpenPanels(), (std::vector{P::FailPanel})) << "a disabled manager no longer listens";
}

TEST_F(UiPanels, TheFlashEndsThreeTenthsAfterTheFirstBiteInRealTime) {
    Time::SetTimeScale(0.0f);  // a paused game still clears it
    ui->DamageIndicatorSeq();
    EXPECT_TRUE(flash->activeSelf());
    world.Frame(0.2f);
    // At 0.2 s. If this call restarted the timer, the flash would last until 0.5 s and still be
    // showing at the 0.35 s check.
    ui->DamageIndicatorSeq();  // a second bite does not stretch the first one's flash
    world.Frame(0.05f);
    EXPECT_TRUE(flash->activeSelf());
    world.Frame(0.1f);  // 0.35 s after the first bite
    EXPECT_FALSE(flash->activeSelf());
    // At 0.55 s, past the 0.5 s at which the second bite's own timer runs out.
    world.Frame(0.2f);  // the second bite's end finds it hidden already
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(UiPanels, FinishingWinsTheLevelAndShowsTheSuccessPanelAlone) {
    BuildLevel(2);
    ui->SetOpeningUiPanelsActive();
    ui->ShowFinishButton();
    EXPECT_TRUE(finish->activeSelf());
    int finished = 0;
    int key = 0;
    // The address of key identifies the subscription. The event is static and the callback refers
    // to a local, so it must be removed before the test returns.
    LevelManager::OnLevelFinished.Subscribe(&key, [&] { ++finished; });
    // SetUp left the state at LevelOpened, which the finish refuses.
    ui->FinishLevel();
    EXPECT_EQ(finished, 0) << "a level not yet started cannot be won";
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    ui->FinishLevel();
    // The first call moved the state to LevelFinished, so this one must change nothing: one event
    // and one haptic in total.
    ui->FinishLevel();
    LevelManager::OnLevelFinished.Unsubscribe(&key);
    EXPECT_EQ(finished, 1) << "a second press finds the level finished";
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished);
    EXPECT_EQ(Haptics::Played(), (std::vector<std::string>{"Success"}));
    EXPECT_EQ(OpenPanels(), (std::vector{P::SuccessPanel}));
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_EQ(ZombiesHeld(), 1);
}

TEST_F(UiPanels, ADeadCharacterCannotWinWithTheFinishButton) {
    BuildLevel(2);
    ui->SetOpeningUiPanelsActive();
    LevelManager::CurrentLevelState = LevelState::LevelStarted;
    ui->ShowFinishButton();
    // The state leaves LevelStarted here, which is why the FinishLevel() call below is refused.
    LevelManager::Instance()->InvokeOnLevelFinished(false);  // what the character's death does
    EXPECT_FALSE(finish->activeSelf()) << "the button goes with the lost level, before the fail panel";
    ui->FinishLevel();  // a press bound in data still arriving in the same frame
    EXPECT_TRUE(Haptics::Played().empty());
    // The play panels are still up because nothing in this test opens the fail panel after the
    // loss.
    EXPECT_TRUE(OpenPanels() == (std::vector{P::GamePanel, P::ScorePanel})) << "no success panel";
}

TEST_F(UiPanels, TheFeedbackSequenceLeavesTheScreenForASecond) {
    // inputBackAtEffect is the expected result of the sequence's last flag: the third case alone
    // sets that flag, and it alone expects input back when the effect starts instead of at the
    // end.
    struct Case {
        UiFeedbackSequence sequence;
        bool inputBackAtEffect;
    };
    const Case cases[] = {
        {{P::PlaceCraftPanel, true, false}, false},
        {{P::PlaceUpgradePlayerPanel, false, false}, false},
        {{P::PlaceUpgradeWeaponPanel, false, true}, true},
    };
    BuildLevel(2);
    InputManager* input = InputManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.sequence.ReopenedPanel));
        // The effect loops, so it would still be emitting from the case before and the check at
        // 0.25 s would fail.
        upgradeEffect->Stop();
        ui->SetOpeningUiPanelsActive();
        // Opening the place screen holds the zombies, so finding them released after Play() is a
        // real change.
        ui->OpenUiPanel(c.sequence.ReopenedPanel, false);
        c.sequence.Play();
        EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel})) << "the money counter closes too";
        EXPECT_TRUE(input->_preventInput);
        EXPECT_EQ(ZombiesHeld(), 0);

        // The effect is due between 0.25 s and 0.35 s, and the two frames land on either side of
        // it.
        world.Frame(0.25f);
        EXPECT_FALSE(upgradeEffect->isEmitting());
        world.Frame(0.1f);
        EXPECT_TRUE(upgradeEffect->isEmitting());
        EXPECT_EQ(input->_preventInput, !c.inputBackAtEffect);

        // Reaches 0.95 s, still inside the celebration. The next frame passes one second, when the
        // place screen reopens and holds the zombies again.
        world.Frame(0.6f);
        EXPECT_EQ(OpenPanels(), (std::vector{P::GamePanel}));
        world.Frame(0.1f);
        EXPECT_FALSE(input->_preventInput);
        EXPECT_EQ(OpenPanels(), (std::vector{c.sequence.ReopenedPanel})) << "the place screen returns alone";
        EXPECT_EQ(ZombiesHeld(), 1);
    }
}

}  // namespace
