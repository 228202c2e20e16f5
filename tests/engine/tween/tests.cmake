target_sources(engine_tests PRIVATE
  engine/tween/EaseTests.cpp
  engine/tween/TweenTests.cpp
  engine/tween/TweenLifetimeTests.cpp
  engine/tween/SequenceTests.cpp
)
