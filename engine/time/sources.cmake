# Sources of engine/time.
target_sources(hh_engine PRIVATE
  time/Time.cpp
  time/Random.cpp
)
