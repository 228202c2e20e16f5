#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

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

    /// The camera the frame is seen through, set before Update. Animators that cull
    /// (see Animator::cullingMode) play at a lower rate outside it or beyond
    /// farDistance of `eye`, and write no pose outside it.
    void SetView(const glm::mat4& viewProjection, const glm::vec3& eye);
    /// No camera: nothing is culled, every animator plays every frame.
    void ClearView() { _hasView = false; }
    /// A culled animator plays on one frame in this many (each on its own frame, so the
    /// work spreads evenly), with the time it missed.
    static constexpr uint32_t kCulledStride = 4;
    float farDistance() const { return _farDistance; }
    void SetFarDistance(float metres) { _farDistance = metres; }

    /// Animators call these from OnEnable / OnDisable.
    void Register(Animator& animator);
    void Unregister(Animator& animator);
    int animatorCount() const;

private:
    /// Whether a sphere about `centre` shows through the view.
    bool InView(const glm::vec3& centre) const;
    /// Closes the holes unregistering left, keeping the order animators were enabled in.
    void Compact();

    static inline AnimatorSystem* _instance = nullptr;
    bool _hasView = false;
    glm::vec4 _planes[6]{};
    glm::vec3 _eye{0.0f};
    float _farDistance = 40.0f;
    uint32_t _frame = 0;
    uint32_t _nextPhase = 0;
    // Null: unregistered, compacted before the next Update. Removal by index and without
    // a shift, so a level of thousands of zombies unloads in linear time.
    std::vector<Animator*> _animators;
    bool _holes = false;
};

}  // namespace engine
