# Sources of engine/anim.
target_sources(hh_engine PRIVATE
  anim/AnimatorSystem.cpp
  anim/AnimComponents.cpp
)
