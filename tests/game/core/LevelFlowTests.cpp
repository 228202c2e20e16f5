/*
 * Plays the level and save flow end to end on the shipped data: first run, advancing, touch start,
 * duplicate singletons, and records that are damaged or locked. Boot stands for a program start,
 * and because it keeps the save folder, calling it twice in a test shows what survives a restart.
 * Tests that open the store or database themselves let go of the world first, so two owners meet
 * on the file only where that is the point. Outcomes are read from the singletons, the active
 * scene and the captured log.
 */
#include "GameFixture.h"
#include <sqlite3.h>

#include "engine/input/TouchInput.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameState.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"

using namespace engine;

class LevelFlow : public GameFixture {};

TEST_F(LevelFlow, FirstRunCreatesTheRecordAndOpensLevelOne) {
    Boot();
    world->RunFrames(2);
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), 1);
    ASSERT_TRUE(log.Contains("The game session saved successfully"));
    ASSERT_TRUE(log.Contains("The inital data created successfully"));
    // Holds the index of the first matching line, with -1 for not found yet. Finding both is
    // certain from the two assertions above, so the comparison below cannot pass on a leftover -1.
    int saved = -1, created = -1;
    for (size_t i = 0; i < log.Lines().size(); ++i) {
        if (saved < 0 && log.Lines()[i].text == "The game session saved successfully") saved = static_cast<int>(i);
        if (created < 0 && log.Lines()[i].text == "The inital data created successfully") created = static_cast<int>(i);
    }
    EXPECT_LT(saved, created) << "the initial record is saved before it is announced";
    const SaveState& s = SaveManager::Instance()->SaveState;
    EXPECT_EQ(s.LevelCounter, 1) << "reopening does not count";
    EXPECT_EQ(s.LastLevelIndex, 1);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelOpened);

    Boot();  // the second start of the program
    world->RunFrames(1);
    EXPECT_TRUE(log.Contains("The saved data loaded successfully"));
}

TEST_F(LevelFlow, NextLevelAdvancesWrapsToTheFirstReturnableAndAlwaysCounts) {
    Boot();
    world->RunFrames(2);
    LevelManager* levels = LevelManager::Instance();
    // The reference is used across several scene changes, which relies on the SaveManager
    // outliving the scenes it was reached from.
    SaveState& s = SaveManager::Instance()->SaveState;
    // Advancing from the last entry leaves the list, so the search restarts at the front. With
    // four entries, 3 + 1 is past the end, 0 and 1 are not returnable, and the result is 2.
    const int last = static_cast<int>(levels->Levels().size()) - 1;
    struct Case {
        int from;
        int expected;
    };
    // Entry 1 is not returnable, entry 2 is: the wrap skips to 2, while 1 -> 2 ignores the flag.
    for (Case c : {Case{1, 2}, Case{2, 3}, Case{last, 2}}) {
        s.LastLevelIndex = c.from;
        const int counter = s.LevelCounter;
        // The record moves on at once, but the scene is checked only after a frame has run.
        levels->OpenNextLevelScene();
        EXPECT_EQ(s.LastLevelIndex, c.expected) << "from " << c.from;
        EXPECT_EQ(s.LevelCounter, counter + 1);
        world->RunFrames(1);
        EXPECT_EQ(world->scenes().activeScene().buildIndex(), c.expected);
    }
    const int counter = s.LevelCounter;
    levels->OpenTheSameLevel();
    world->RunFrames(1);
    EXPECT_EQ(s.LevelCounter, counter) << "restart changes no counter";
    EXPECT_EQ(world->scenes().activeScene().buildIndex(), s.LastLevelIndex);
}

TEST_F(LevelFlow, TheFirstTouchStartsTheLevelAndSubscribersSeeTheOldState) {
    Boot();
    world->RunFrames(2);
    // Starts as a state the callback should not see, so a callback that never runs fails the check
    // below.
    LevelState seen = LevelState::LevelFinished;
    int key = 0;
    // The address of key identifies the subscription. The event is static and the lambda refers to
    // locals of this test, so it must be unsubscribed before they go out of scope.
    LevelManager::OnLevelStarted.Subscribe(&key, [&] { seen = LevelManager::CurrentLevelState; });
    world->touch().InjectDown(0, {270, 300});
    world->RunFrames(1);
    LevelManager::OnLevelStarted.Unsubscribe(&key);
    // The event is raised before the state changes: a subscriber still reads LevelOpened, and
    // LevelStarted shows only afterwards.
    EXPECT_EQ(seen, LevelState::LevelOpened);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelStarted);
    // The finger is lifted so that the later InjectDown is a new press and not a continued one.
    world->touch().InjectUp(0);
    world->RunFrames(1);
    LevelManager::Instance()->InvokeOnLevelFinished(false);
    world->touch().InjectDown(0, {270, 300});
    world->RunFrames(1);
    EXPECT_EQ(LevelManager::CurrentLevelState, LevelState::LevelFinished) << "a touch after the end changes nothing";
}

TEST_F(LevelFlow, ASecondCopyOfAPersistentSingletonRemovesItself) {
    Boot();
    world->RunFrames(2);
    SaveManager* first = SaveManager::Instance();
    GameObject* copy = GameObject::Create("SaveManager copy");
    copy->AddComponent<SaveManager>();
    // The copy is given a frame to remove itself; the instance must still be the first one, not
    // the newcomer.
    world->RunFrames(1);
    EXPECT_EQ(SaveManager::Instance(), first);
    EXPECT_EQ(FindGameObject("SaveManager copy"), nullptr);
}

TEST_F(LevelFlow, AnUnreadableRecordIsKeptAsideAndANewOneStarted) {
    {
        std::string error;
        auto store = KeyValueStore::Open(saveDir.string(), error);
        ASSERT_TRUE(store) << error;
        // The flag says a save exists while the state is JSON without its closing brace, so
        // loading finds a record but fails to parse it.
        store->Store({{"FirstSaveCompleted", "1"}, {"state", "{\"Inventory\": 12"}});
    }
    Boot();
    world->RunFrames(1);
    EXPECT_TRUE(log.Contains("The saved record could not be read"));
    EXPECT_TRUE(log.Contains("The inital data created successfully"));
    EXPECT_EQ(SaveManager::Instance()->SaveState.LastLevelIndex, 1);
    // Ends the session before the test opens the same store again.
    world.reset();
    std::string error;
    auto store = KeyValueStore::Open(saveDir.string(), error);
    ASSERT_TRUE(store);
    EXPECT_TRUE(log.Contains("state.unreadable."));
    // The copy is under the key the log names.
    for (const auto& line : log.Lines()) {
        auto at = line.text.find("\"state.unreadable.");
        if (at == std::string::npos) continue;
        // Takes the text between the quotes: with the opening quote at 10 and the closing one at
        // 30, it copies 30 - 10 - 1 = 19 characters from position 11.
        std::string key = line.text.substr(at + 1, line.text.find('"', at + 1) - at - 1);
        EXPECT_EQ(store->Load(key, ""), "{\"Inventory\": 12");
    }
}

TEST_F(LevelFlow, ASaveThatCannotBeReadNowIsNeverOverwritten) {
    Boot();
    world->RunFrames(2);
    SaveManager::Instance()->SaveState.MoneyAmount = 77;
    SaveManager::Instance()->Save();
    world.reset();

    // Another program holds the file: reads fail, and the game must not take that for a fresh start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((saveDir / KeyValueStore::kFileName).string().c_str(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, and the exclusive
    // locking mode keeps it beyond the transaction.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_master;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    Boot();
    world->RunFrames(2);
    EXPECT_EQ(SaveManager::Instance()->SaveState.MoneyAmount, 0) << "the session plays on with a new record in memory";
    EXPECT_TRUE(log.Contains("cannot be read") || log.Contains("cannot be used"));
    // The blocked session ends while the lock is still held, so its new record gets no chance at a
    // free file.
    world.reset();
    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    // In exclusive locking mode the commit alone does not give up the file lock; closing the
    // connection does.
    sqlite3_close(other);

    // Without this, the lines of the earlier boots would still be in the capture and could satisfy
    // the check for a successful load.
    log.Clear();
    Boot();
    world->RunFrames(1);
    EXPECT_TRUE(log.Contains("The saved data loaded successfully"));
    // Finding 77 again proves that the session with the empty record wrote nothing over the old
    // save.
    EXPECT_EQ(SaveManager::Instance()->SaveState.MoneyAmount, 77);
}
