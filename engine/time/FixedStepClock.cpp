#include "engine/time/FixedStepClock.h"

namespace engine {

namespace {

// Frame times arrive as floats (1/60 is not exact): a backlog this close to a step
// counts as one, or six frames of 1/60 s would sometimes make four steps of 0.02 s.
constexpr double kToleranceSeconds = 1e-6;

}  // namespace

int FixedStepClock::Advance(double scaledSeconds) {
    if (!(scaledSeconds > 0.0)) return 0;  // a frozen game (time scale 0) owes nothing
    _backlog += scaledSeconds;
    int steps = 0;
    while (_backlog >= _stepSeconds - kToleranceSeconds) {
        if (steps == _maxStepsPerFrame) {
            _backlog = 0.0;  // the dropped part of a stall
            break;
        }
        _backlog -= _stepSeconds;
        ++steps;
    }
    if (_backlog < 0.0) _backlog = 0.0;
    return steps;
}

}  // namespace engine
