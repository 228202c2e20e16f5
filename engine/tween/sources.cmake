# Sources of engine/tween.
target_sources(hh_engine_tween PRIVATE
  tween/Ease.cpp
  tween/Sequence.cpp
  tween/Tween.cpp
  tween/TweenManager.cpp
  tween/Tweens.cpp
  tween/TweenValues.cpp
)
