#pragma once
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Text;
}

/// The result panels' account of the level just played: kills, brains sold and time,
/// counted from the first touch that started the level to its finish. The run-wide sale
/// counter is read at both ends, so only this level's sales show.
class UiLevelStats : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiLevelStats> schema);

    struct Stats {
        int Kills = 0;
        int BrainsSold = 0;
        float Seconds = 0.0f;
    };
    const Stats& LastLevel() const { return _last; }
    /// "KILLS 12", "BRAINS SOLD 30" and "TIME 1:05" (minutes:seconds), one line each.
    static std::string Format(const Stats& stats);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStarted();
    void OnFinished();

    engine::Ref<engine::Text> _successText;
    engine::Ref<engine::Text> _failText;
    int _brainsSoldAtStart = 0;
    float _startTime = 0.0f;
    bool _started = false;
    Stats _last;
};
