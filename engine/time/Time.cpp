/*
 * Advances the scaled and unscaled clocks once a frame, and between BeginFixedStep and
 * EndFixedStep lets deltaTime read the fixed step; _frameDeltaTime keeps the frame's own value to
 * put back afterwards.
 */
#include "engine/time/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    _unscaledDeltaTime = unscaledSeconds;
    _frameDeltaTime = unscaledSeconds * _timeScale;
    _deltaTime = _frameDeltaTime;
    _unscaledTime += unscaledSeconds;
    _time += _frameDeltaTime;
    ++_frameCount;
}

void Time::BeginFixedStep() {
    _inFixedStep = true;
    _deltaTime = _fixedDeltaTime;
}

void Time::EndFixedStep() {
    _inFixedStep = false;
    _deltaTime = _frameDeltaTime;
}

void Time::Reset() {
    _deltaTime = _frameDeltaTime = _unscaledDeltaTime = 0.0f;
    _time = _unscaledTime = 0.0f;
    _timeScale = 1.0f;
    _frameCount = 0;
    _inFixedStep = false;
}

}  // namespace engine
