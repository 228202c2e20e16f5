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
    const int index = animator._systemIndex;
    if (index >= 0 && index < static_cast<int>(_animators.size()) && _animators[index] == &animator) return;
    animator._systemIndex = static_cast<int>(_animators.size());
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
    const int index = animator._systemIndex;
    // Another world's animator, or one registered before this world began, is not ours.
    if (index < 0 || index >= static_cast<int>(_animators.size()) || _animators[index] != &animator) return;
    _animators[index] = nullptr;
    animator._systemIndex = -1;
    _holes = true;
}

void AnimatorSystem::Compact() {
    std::erase(_animators, nullptr);
    for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->_systemIndex = static_cast<int>(i);
    _holes = false;
}

int AnimatorSystem::animatorCount() const {
    return static_cast<int>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::Update(float scaledSeconds) {
    if (_holes) Compact();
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
    if (_holes) Compact();
}

}  // namespace engine
