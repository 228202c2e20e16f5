/*
 * Measures a level by taking readings at its start and finish, then writes one result to both
 * panel texts. It listens to the level events while enabled: OnStarted stores the sale counter and
 * the clock, and OnFinished subtracts them. Kills come from the zombie controller's own counts and
 * need no start reading.
 */
#include "game/feedback/UiLevelStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/data/Schema.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayStats.h"
#include "game/zombies/ZombieContorller.h"

void UiLevelStats::OnEnable() {
    LevelManager::OnLevelStarted.Subscribe(this, [this] { OnStarted(); });
    LevelManager::OnLevelFinished.Subscribe(this, [this] { OnFinished(); });
}

void UiLevelStats::OnDisable() {
    LevelManager::OnLevelStarted.Unsubscribe(this);
    LevelManager::OnLevelFinished.Unsubscribe(this);
}

void UiLevelStats::OnStarted() {
    _started = true;
    _brainsSoldAtStart = PlayStats::Current().BrainsSold;
    _startTime = engine::Time::time();  // the scaled clock: paused time is no play time
}

// The finish event has to arrive before the level state turns to finished, or the guard would drop
// the first finish as well.
void UiLevelStats::OnFinished() {
    // The early finish can be pressed twice; the first finish is the level's result.
    if (LevelManager::CurrentLevelState == LevelState::LevelFinished) return;
    Stats stats;
    LevelReferences* level = LevelReferences::TryInstance();
    // A StartCount of 20 with 8 zombies still listed gives 12 kills; without a controller it stays
    // 0.
    if (ZombieContorller* zombies = level ? level->ZombieContorller() : nullptr)
        stats.Kills = zombies->StartCount() - static_cast<int>(zombies->Zombies().size());
    // Without a start there are no readings to subtract, so sales and time stay 0.
    if (_started) {
        stats.BrainsSold = PlayStats::Current().BrainsSold - _brainsSoldAtStart;
        stats.Seconds = engine::Time::time() - _startTime;
    }
    _started = false;
    _last = stats;
    const std::string line = Format(stats);
    for (engine::Text* text : {_successText.Get(), _failText.Get()})
        if (text) text->SetText(line);
}

std::string UiLevelStats::Format(const Stats& stats) {
    // Whole seconds, rounded down and never negative: 65.9 becomes 65 and shows as 1:05.
    const int total = static_cast<int>(std::floor(std::max(0.0f, stats.Seconds)));
    char time[32];
    std::snprintf(time, sizeof time, "%d:%02d", total / 60, total % 60);
    return "KILLS " + std::to_string(stats.Kills) + "\nBRAINS SOLD " + std::to_string(stats.BrainsSold) + "\nTIME " + time;
}

void UiLevelStats::Describe(engine::SchemaBuilder<UiLevelStats> schema) {
    schema.Field("_successText", &UiLevelStats::_successText).Field("_failText", &UiLevelStats::_failText);
}
