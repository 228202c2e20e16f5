#pragma once
#include <memory>

#include "engine/data/Describe.h"
#include "game/core/Singleton.h"

namespace Zanthe::ScoreSystem {

class ScoreSettings;

/// The level score and the total score. The total is the money as it was when the game
/// started; SetTotalScore is the one way in here that changes the money itself, for
/// controls a designer binds to it.
class ScoreManager : public Singleton<ScoreManager> {
public:
    static void Describe(engine::SchemaBuilder<ScoreManager> schema);

    int LevelScore() const { return _levelScore; }
    int TotalScore() const { return _totalScore; }

    /// Sets the total and the money (a negative value counts as 0), shows it on the
    /// counter and saves.
    void SetTotalScore(int targetValue);
    void SetLevelScore(int targetValue);
    /// Every level starts its score at 0; runs on each level opening while enabled.
    void SetLevelScoreAsZero();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// After the save manager's Start (it runs first of all), so the record is loaded.
    void Start() override;

private:
    std::shared_ptr<ScoreSettings> _scoreSettings;
    int _levelScore = 0;
    int _totalScore = 0;
};

}  // namespace Zanthe::ScoreSystem
