# Sources of engine/tween.
target_sources(hh_engine PRIVATE
  tween/TweenManager.cpp
)
