# Sources of engine/anim.
target_sources(hh_engine_anim PRIVATE
  anim/AnimationClip.cpp
  anim/Animator.cpp
  anim/AnimatorController.cpp
  anim/AnimatorControllerReader.cpp
  anim/AnimatorSystem.cpp
  anim/AnimComponents.cpp
)
