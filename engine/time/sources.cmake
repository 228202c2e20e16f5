# Sources of engine/time.
target_sources(hh_engine_time PRIVATE
  time/Time.cpp
  time/Random.cpp
  time/RandomStream.cpp
  time/FixedStepClock.cpp
  time/FrameProfile.cpp
)
