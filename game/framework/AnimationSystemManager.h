#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
}

namespace Zanthe::AbstractSystem {

/// Base of a character's animation: the subclass finds the animator, this base plays
/// triggers, blends layers and parameters, and freezes the animator while the game is
/// paused. Subclasses that override a hook call the base's first. The accessor Animator()
/// hides the engine type inside subclasses: name it engine::Animator there.
class AnimationSystemManager : public engine::Component {
public:
    engine::Animator* Animator() const { return _animator.Get(); }

    /// Follows the game's pause and play events while enabled.
    void OnEnable() override;
    void OnDisable() override;
    /// Runs OnAssignAnimator, before anything else touches the animator.
    void Awake() override;

    virtual void OnPauseAnimator();
    /// Speed back to 1, whatever other code had set.
    virtual void OnPlayAnimator();
    /// Sets _animator.
    virtual void OnAssignAnimator() = 0;
    /// Fires the trigger; the controller's state machine decides what plays.
    virtual void SetAnimatorAnimation(const std::string& targetAnimParam);
    virtual void OnAnimatorLayerChange(int layerIndex, float layerWeight);
    /// From the weight it has when the tween starts, default ease, not cancellable here.
    virtual void OnAnimatorLayerChange(int layerIndex, float layerWeight, float duration);
    virtual void OnUpdateParameter(const std::string& floatName, float value);
    /// From the value it has when the tween starts, default ease, not cancellable here.
    virtual void OnUpdateParameter(const std::string& floatName, float value, float duration);

protected:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace Zanthe::AbstractSystem
