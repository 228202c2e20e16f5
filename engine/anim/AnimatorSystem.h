#pragma once
#include <vector>

namespace engine {

class Animator;

/// Advances every Animator. One lives per world.
class AnimatorSystem {
public:
    AnimatorSystem();
    ~AnimatorSystem();
    static AnimatorSystem* TryInstance() { return _instance; }
    /// Frame step 6: parameters, transitions, clip sampling and events, animator by
    /// animator in the order they were enabled. Event handlers may enable, disable or
    /// destroy animators; one enabled during the step first runs next frame.
    void Update(float scaledSeconds);

    /// Animators call these from OnEnable / OnDisable.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int animatorCount() const;

private:
    static inline AnimatorSystem* _instance = nullptr;
    std::vector<Animator*> _animators;  // null: unregistered during Update, compacted after
    bool _updating = false;
    bool _holes = false;
};

}  // namespace engine
