#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

namespace engine {

AnimatorSystem::AnimatorSystem() { _instance = this; }
AnimatorSystem::~AnimatorSystem() {
    if (_instance == this) _instance = nullptr;
}

namespace {

// A rig reaches about this far from its object's origin; culling by a sphere of it never
// hides a limb that still shows at the screen's edge.
constexpr float kRigRadius = 2.5f;

}  // namespace

void AnimatorSystem::Register(Animator& animator) {
    if (std::find(_animators.begin(), _animators.end(), &animator) != _animators.end()) return;
    _animators.push_back(&animator);
    animator._lodPhase = _nextPhase++ % kCulledStride;
}

void AnimatorSystem::SetView(const glm::mat4& viewProjection, const glm::vec3& eye) {
    // The clip-space planes of the view volume (left, right, bottom, top, near, far).
    const glm::mat4 m = glm::transpose(viewProjection);
    _planes[0] = m[3] + m[0];
    _planes[1] = m[3] - m[0];
    _planes[2] = m[3] + m[1];
    _planes[3] = m[3] - m[1];
    _planes[4] = m[3] + m[2];
    _planes[5] = m[3] - m[2];
    for (glm::vec4& plane : _planes) {
        const float length = glm::length(glm::vec3(plane));
        if (length > 0.0f) plane /= length;
    }
    _eye = eye;
    _hasView = true;
}

bool AnimatorSystem::InView(const glm::vec3& centre) const {
    for (const glm::vec4& plane : _planes)
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -kRigRadius) return false;
    return true;
}

void AnimatorSystem::Unregister(Animator& animator) {
    auto it = std::find(_animators.begin(), _animators.end(), &animator);
    if (it == _animators.end()) return;
    if (_updating) {
        *it = nullptr;
        _holes = true;
    } else {
        _animators.erase(it);
    }
}

int AnimatorSystem::animatorCount() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Update(float scaledSeconds) {
    _updating = true;
    ++_frame;
    const float farSq = _farDistance * _farDistance;
    const size_t count = _animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* animator = _animators[i];
        if (!animator || animator->IsMarkedForDestroy()) continue;  // marked: no more callbacks
        if (!_hasView || animator->_cullingMode == AnimatorCullingMode::AlwaysAnimate) {
            animator->Advance(scaledSeconds);
            continue;
        }
        const glm::vec3 centre = animator->transform().position();
        const bool seen = InView(centre);
        const glm::vec3 offset = centre - _eye;
        const bool near = seen && glm::dot(offset, offset) <= farSq;
        // Owed at each frame's speed, so a freeze stays a freeze when the time is paid.
        const float due = animator->_owedSeconds + scaledSeconds * std::max(animator->_speed, 0.0f);
        if (near || (_frame + animator->_lodPhase) % kCulledStride == 0) {
            // The missed time is played in one step: events and transitions in it still
            // happen, none is skipped.
            animator->_owedSeconds = 0.0f;
            animator->AdvanceBy(due, seen);
        } else {
            animator->_owedSeconds = due;
        }
    }
    _updating = false;
    if (_holes) {
        std::erase(_animators, nullptr);
        _holes = false;
    }
}

}  // namespace engine
