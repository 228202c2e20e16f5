#pragma once
#include <cstdint>

namespace engine {

/// The frame clocks. The runtime advances them; everyone else reads.
class Time {
public:
    static float deltaTime() { return _deltaTime; }
    static float unscaledDeltaTime() { return _unscaledDeltaTime; }
    static float time() { return _time; }
    static float unscaledTime() { return _unscaledTime; }
    static float fixedDeltaTime() { return _fixedDeltaTime; }
    static float timeScale() { return _timeScale; }
    static int64_t frameCount() { return _frameCount; }
    /// True while FixedUpdate and the physics callbacks run; deltaTime then reads the fixed step.
    static bool inFixedTimeStep() { return _inFixedStep; }

    /// Negative scales are clamped to 0 (a frozen game, not a rewinding one).
    static void SetTimeScale(float scale) { _timeScale = scale < 0.0f ? 0.0f : scale; }

    /// Called by the runtime once per frame with the real time that passed.
    static void BeginFrame(float unscaledSeconds);
    static void BeginFixedStep();
    static void EndFixedStep();
    /// Back to frame 0 with scale 1; a new world starts here.
    static void Reset();

private:
    static inline float _deltaTime = 0.0f;
    static inline float _frameDeltaTime = 0.0f;
    static inline float _unscaledDeltaTime = 0.0f;
    static inline float _time = 0.0f;
    static inline float _unscaledTime = 0.0f;
    static inline float _fixedDeltaTime = 0.02f;
    static inline float _timeScale = 1.0f;
    static inline int64_t _frameCount = 0;
    static inline bool _inFixedStep = false;
};

}  // namespace engine
