#pragma once

namespace engine {

/// Decides how many fixed steps each frame runs. Scaled time goes in, whole steps come
/// out; what is left below a step carries over to the next frame.
class FixedStepClock {
public:
    explicit FixedStepClock(double stepSeconds = 0.02, int maxStepsPerFrame = 8)
        : _stepSeconds(stepSeconds), _maxStepsPerFrame(maxStepsPerFrame) {}

    /// The steps due after a frame of `scaledSeconds`. A frame that owes more than the
    /// cap runs the cap and forgets the rest, so a stall never makes the frames after it
    /// run extra steps.
    int Advance(double scaledSeconds);

    double stepSeconds() const { return _stepSeconds; }
    int maxStepsPerFrame() const { return _maxStepsPerFrame; }
    /// Scaled time carried over, always less than one step.
    double backlogSeconds() const { return _backlog; }
    void Reset() { _backlog = 0.0; }

private:
    double _stepSeconds;
    int _maxStepsPerFrame;
    double _backlog = 0.0;
};

}  // namespace engine
