#pragma once

namespace engine {

/// Runs every tween, sequence and delayed call. One lives per world.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    static TweenManager& Instance();
    static TweenManager* TryInstance() { return _instance; }
    /// Frame step 5: advances scaled tweens by `scaledSeconds`, unscaled ones by `unscaledSeconds`.
    void Update(float scaledSeconds, float unscaledSeconds);

private:
    static inline TweenManager* _instance = nullptr;
};

}  // namespace engine
