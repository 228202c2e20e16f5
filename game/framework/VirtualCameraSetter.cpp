/*
 * Lets a camera change be requested by function name: the call's text is the name of the trigger
 * set on this object's Animator.
 */
#include "game/framework/VirtualCameraSetter.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace Zanthe::CameraSystem {

// The Animator is looked up once, here, so it must already be on the object.
void VirtualCameraSetter::Awake() {
    animator = GetComponent<engine::Animator>();
    gameObject().functions().Register(*this, "SetAnimatorToVcamChange",
                                      [this](const engine::CallArgument& a) { SetAnimatorToVcamChange(a.text); });
}

void VirtualCameraSetter::SetAnimatorToVcamChange(const std::string& targetAnimParam) {
    // Without an Animator the call does nothing.
    if (engine::Animator* a = animator.Get()) a->SetTrigger(targetAnimParam);
}

}  // namespace Zanthe::CameraSystem
