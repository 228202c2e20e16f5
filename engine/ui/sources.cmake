# Sources of engine/ui.
target_sources(hh_engine_ui PRIVATE
  ui/Button.cpp
  ui/Canvas.cpp
  ui/CanvasRegistry.cpp
  ui/EventSystem.cpp
  ui/FloatingJoystick.cpp
  ui/Graphic.cpp
  ui/GridLayoutGroup.cpp
  ui/Image.cpp
  ui/LayoutGroup.cpp
  ui/RectTransform.cpp
  ui/Selectable.cpp
  ui/Slider.cpp
  ui/StbImplementation.cpp
  ui/Text.cpp
  ui/UiBehaviour.cpp
  ui/UiCallBinding.cpp
  ui/UiComponents.cpp
  ui/UiDrawContext.cpp
  ui/UiDrawListBuilder.cpp
  ui/UiFont.cpp
  ui/UiLayout.cpp
  ui/UiObjectPath.cpp
  ui/UiProjection.cpp
  ui/UiTextureCache.cpp
  ui/WorldCanvasFollower.cpp
)
