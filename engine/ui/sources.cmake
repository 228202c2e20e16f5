# Sources of engine/ui.
target_sources(hh_engine PRIVATE
  ui/EventSystem.cpp
  ui/UiComponents.cpp
)
