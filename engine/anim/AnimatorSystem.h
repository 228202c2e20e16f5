#pragma once

namespace engine {

/// Advances every Animator. One lives per world.
class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    static AnimatorSystem* TryInstance() { return _instance; }
    /// Frame step 6: parameters, transitions, clip sampling and events.
    void Update(float scaledSeconds);

private:
    static inline AnimatorSystem* _instance = nullptr;
};

}  // namespace engine
