target_sources(engine_tests PRIVATE
  engine/ui/UiLayoutTests.cpp
  engine/ui/EventSystemTests.cpp
  engine/ui/FloatingJoystickTests.cpp
  engine/ui/UiDrawTests.cpp
)
