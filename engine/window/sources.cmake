# Sources of engine/window.
target_sources(hh_engine_window PRIVATE
  window/Window.cpp
)
