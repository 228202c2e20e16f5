/*
 * Registers the UI's record and component types, each under a string equal to its class name. A
 * type's Describe function supplies its fields, so adding a UI type that data can name takes both
 * a Describe and a line here.
 */
#include "engine/ui/UiComponents.h"

#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCallBinding.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WorldCanvasFollower.h"

namespace engine {

void RegisterUiComponents() {
    // Records are plain values held inside components, as a Slider holds a list of UiCallBinding;
    // they are not components themselves.
    RegisterRecord<UiCallBinding>("UiCallBinding");
    RegisterRecord<ColorBlock>("ColorBlock");
    RegisterRecord<RectOffset>("RectOffset");
    RegisterComponent<RectTransform>("RectTransform");
    RegisterComponent<Canvas>("Canvas");
    RegisterComponent<WorldCanvasFollower>("WorldCanvasFollower");
    RegisterComponent<Image>("Image");
    RegisterComponent<Text>("Text");
    RegisterComponent<Button>("Button");
    RegisterComponent<Slider>("Slider");
    RegisterComponent<FloatingJoystick>("FloatingJoystick");
    // Both take the linear group's fields, which they do not extend.
    RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
}

}  // namespace engine
