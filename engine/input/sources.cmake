# Sources of engine/input.
target_sources(hh_engine PRIVATE
  input/TouchInput.cpp
  input/InputComponents.cpp
)
