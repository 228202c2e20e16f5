/*
 * Keeps two scores in memory and writes a changed total through to the saved money. The total is
 * copied from the save record in Start and afterwards changes only through SetTotalScore, so money
 * altered directly in the record does not show in it. The level score is not saved here.
 */
#include "game/core/ScoreManager.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/ScoreSettings.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiScoreManager.h"

namespace Zanthe::ScoreSystem {

void ScoreManager::Awake() {
    // A second copy is about to be destroyed, so it must not register its functions.
    if (!RegisterAsInstance()) return;
    gameObject().functions().Register(*this, "SetTotalScore", [this](const engine::CallArgument& a) {
        // The cast drops the fraction: 12.9 sets 12.
        SetTotalScore(static_cast<int>(a.number));
    });
    gameObject().functions().Register(*this, "SetLevelScore", [this](const engine::CallArgument& a) {
        SetLevelScore(static_cast<int>(a.number));
    });
}

void ScoreManager::OnEnable() { LevelManager::OnLevelOpened.Subscribe(this, [this] { SetLevelScoreAsZero(); }); }

void ScoreManager::OnDisable() { LevelManager::OnLevelOpened.Unsubscribe(this); }

void ScoreManager::Start() { _totalScore = SaveManager::Instance()->SaveState.MoneyAmount; }

void ScoreManager::SetTotalScore(int targetValue) {
    // Money is never below 0: a control bound with a negative number empties it instead.
    targetValue = std::max(targetValue, 0);
    _totalScore = targetValue;
    // Without a UI manager or counter only the display is skipped.
    if (auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance())
        if (auto* counter = ui->UiScoreManager()) counter->SetScoreText(targetValue);
    SaveManager* save = SaveManager::Instance();
    // The record must hold the new amount before Save runs.
    save->SaveState.MoneyAmount = targetValue;
    save->Save();
}

void ScoreManager::SetLevelScore(int targetValue) { _levelScore = targetValue; }

void ScoreManager::SetLevelScoreAsZero() { _levelScore = 0; }

void ScoreManager::Describe(engine::SchemaBuilder<ScoreManager> schema) {
    Singleton::Describe(schema.As<Singleton>());
    schema.Field("_scoreSettings", &ScoreManager::_scoreSettings);
}

}  // namespace Zanthe::ScoreSystem
