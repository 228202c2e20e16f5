# Sources of engine/input.
target_sources(hh_engine_input PRIVATE
  input/TouchInput.cpp
  input/KeyInput.cpp
  input/InputComponents.cpp
  input/KeyPresses.cpp
)
