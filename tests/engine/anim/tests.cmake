target_sources(engine_tests PRIVATE
  engine/anim/AnimationEventTests.cpp
  engine/anim/AnimationLodTests.cpp
  engine/anim/AnimatorControllerTests.cpp
  engine/anim/AnimatorPoseTests.cpp
  engine/anim/AnimatorStateMachineTests.cpp
)
