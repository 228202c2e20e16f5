#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/WorldCanvasFollower.h"

namespace engine {

template <> struct EnumNames<RenderMode> { static constexpr std::array names{"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"}; };
template <> struct EnumNames<ScaleMode> { static constexpr std::array names{"ConstantPixelSize", "ScaleWithScreenSize"}; };
template <> struct EnumNames<FillMethod> { static constexpr std::array names{"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"}; };
template <> struct EnumNames<TextAnchor> {
    static constexpr std::array names{"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
};
template <> struct EnumNames<SelectableTransition> { static constexpr std::array names{"None", "ColorTint", "SpriteSwap", "Animation"}; };
template <> struct EnumNames<SliderDirection> { static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}; };
template <> struct EnumNames<JoystickAxes> { static constexpr std::array names{"Both", "Horizontal", "Vertical"}; };
template <> struct EnumNames<GridLayoutGroup::Corner> { static constexpr std::array names{"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"}; };
template <> struct EnumNames<GridLayoutGroup::Axis> { static constexpr std::array names{"Horizontal", "Vertical"}; };
template <> struct EnumNames<GridLayoutGroup::Constraint> { static constexpr std::array names{"Flexible", "FixedColumnCount", "FixedRowCount"}; };

namespace {

using json = nlohmann::json;

void CheckUnit(float value, LoadContext& ctx, const std::string& pointer) {
    if (value < 0.0f || value > 1.0f) ctx.Error(pointer, "must lie in 0..1, found " + std::to_string(value));
}

/// A binding's one argument: a number, a string, a boolean (as 1 or 0) or {"object": path}.
bool ReadArgument(UiCallBinding& b, const json& j, LoadContext& ctx, const std::string& p) {
    CallArgument& a = b.argument;
    a = {};
    if (j.is_null()) return true;
    if (j.is_boolean() || j.is_number()) {
        a.kind = CallArgument::Kind::Number;
        a.number = j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : j.get<float>();
        return true;
    }
    if (j.is_string()) {
        a.kind = CallArgument::Kind::String;
        a.text = j.get<std::string>();
        return true;
    }
    if (j.is_object() && j.size() == 1 && j.contains("object") && j["object"].is_string()) {
        a.kind = CallArgument::Kind::Object;
        ctx.DeferRef(p + "/object", j["object"].get<std::string>(), [&a](GameObject& target, LoadContext&, const std::string&) {
            a.object = &target;
            return true;
        });
        return true;
    }
    return ctx.TypeError(p, "a number, a string, a boolean or {\"object\": \"<path>\"}", j);
}

}  // namespace

void RegisterUiComponents() {
    // Lambdas, not helpers outside: they share this function's friend access.
    auto selectableFields = []<class T>(SchemaBuilder<T>& s) {
        s.Field("interactable", &T::_interactable)
            .Field("transition", &T::_transition)
            .Field("colors", &T::_colors)
            .Field("targetGraphic", &T::_targetGraphic);
    };
    auto linearGroupFields = []<class T>(SchemaBuilder<T>& s) {
        s.Field("padding", &T::_padding)
            .Field("childAlignment", &T::_childAlignment)
            .Field("spacing", &T::_spacing)
            .Field("childControlWidth", &T::_childControlWidth)
            .Field("childControlHeight", &T::_childControlHeight)
            .Field("childForceExpandWidth", &T::_childForceExpandWidth)
            .Field("childForceExpandHeight", &T::_childForceExpandHeight)
            .Field("reverseArrangement", &T::_reverseArrangement);
    };
    RegisterRecord<UiCallBinding>("UiCallBinding")
        .Field("target", &UiCallBinding::target)
        .Field("function", &UiCallBinding::function)
        .Custom("argument", ReadArgument)
        .Check([](const UiCallBinding& b, LoadContext& ctx, const std::string& p) {
            if (b.function.empty()) ctx.Error(p + "/function", "names no function");
        });
    RegisterRecord<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
    RegisterRecord<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);

    RegisterComponent<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Check([](const RectTransform& r, LoadContext& ctx, const std::string& p) {
            for (int i = 0; i < 2; ++i) {
                CheckUnit(r._anchorMin[i], ctx, p + "/anchorMin/" + std::to_string(i));
                CheckUnit(r._anchorMax[i], ctx, p + "/anchorMax/" + std::to_string(i));
                if (r._anchorMin[i] > r._anchorMax[i]) ctx.Error(p + "/anchorMax", "lies below anchorMin");
            }
        });

    RegisterComponent<Canvas>("Canvas")
        .Field("renderMode", &Canvas::_renderMode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("uiScaleMode", &Canvas::_scaleMode)
        .Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::_constantScaleFactor)
        .Check([](const Canvas& c, LoadContext& ctx, const std::string& p) {
            CheckUnit(c._matchWidthOrHeight, ctx, p + "/matchWidthOrHeight");
            if (c._referenceResolution.x <= 0.0f || c._referenceResolution.y <= 0.0f)
                ctx.Error(p + "/referenceResolution", "must be positive");
            if (c._constantScaleFactor <= 0.0f) ctx.Error(p + "/scaleFactor", "must be positive");
        });

    RegisterComponent<WorldCanvasFollower>("WorldCanvasFollower")
        .Field("target", &WorldCanvasFollower::_target)
        .Field("offset", &WorldCanvasFollower::_offset);

    RegisterComponent<Image>("Image")
        .Field("color", &Image::_color)
        .Field("raycastTarget", &Image::_raycastTarget)
        .Field("sprite", &Image::_sprite)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Check([](const Image& i, LoadContext& ctx, const std::string& p) {
            CheckUnit(i._fillAmount, ctx, p + "/fillAmount");
            if (i._fillOrigin < 0 || i._fillOrigin > 1) ctx.Error(p + "/fillOrigin", "must be 0 or 1");
        });

    RegisterComponent<Text>("Text")
        .Field("color", &Text::_color)
        .Field("raycastTarget", &Text::_raycastTarget)
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Field("wordWrap", &Text::_wordWrap)
        .Field("bestFit", &Text::_bestFit)
        .Field("minSize", &Text::_minSize)
        .Field("maxSize", &Text::_maxSize)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Check([](const Text& t, LoadContext& ctx, const std::string& p) {
            if (t._fontSize <= 0) ctx.Error(p + "/fontSize", "must be positive");
            if (t._bestFit && (t._minSize <= 0 || t._maxSize < t._minSize))
                ctx.Error(p + "/maxSize", "best fit needs 0 < minSize <= maxSize");
        });

    auto button = RegisterComponent<Button>("Button");
    selectableFields(button);
    button.Field("onClick", &Button::_onClick);

    auto slider = RegisterComponent<Slider>("Slider");
    selectableFields(slider);
    slider.Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("value", &Slider::_value)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("direction", &Slider::_direction)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Field("onValueChanged", &Slider::_onValueChanged)
        .Check([](const Slider& s, LoadContext& ctx, const std::string& p) {
            if (s._maxValue < s._minValue) ctx.Error(p + "/maxValue", "lies below minValue");
        });

    auto joystick = RegisterComponent<FloatingJoystick>("FloatingJoystick");
    selectableFields(joystick);
    joystick.Field("background", &FloatingJoystick::_background)
        .Field("handle", &FloatingJoystick::_handle)
        .Field("handleRange", &FloatingJoystick::_handleRange)
        .Field("deadZone", &FloatingJoystick::_deadZone)
        .Field("axisOptions", &FloatingJoystick::_axes)
        .Field("hideWhenIdle", &FloatingJoystick::_hideWhenIdle)
        .Field("restPosition", &FloatingJoystick::_restPosition)
        .Field("backgroundSize", &FloatingJoystick::_backgroundSize)
        .Field("handleSize", &FloatingJoystick::_handleSize)
        .Field("backgroundSprite", &FloatingJoystick::_backgroundSprite)
        .Field("handleSprite", &FloatingJoystick::_handleSprite)
        .Field("backgroundColor", &FloatingJoystick::_backgroundColor)
        .Field("handleColor", &FloatingJoystick::_handleColor)
        .Check([](const FloatingJoystick& j, LoadContext& ctx, const std::string& p) {
            CheckUnit(j._deadZone, ctx, p + "/deadZone");
            if (j._handleRange < 0.0f) ctx.Error(p + "/handleRange", "must not be negative");
            if (j._backgroundSize <= 0.0f) ctx.Error(p + "/backgroundSize", "must be positive");
        });

    auto vertical = RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
    linearGroupFields(vertical);
    auto horizontal = RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    linearGroupFields(horizontal);
    RegisterComponent<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::_padding)
        .Field("childAlignment", &GridLayoutGroup::_childAlignment)
        .Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startCorner", &GridLayoutGroup::_startCorner)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount)
        .Check([](const GridLayoutGroup& g, LoadContext& ctx, const std::string& p) {
            if (g._constraint != GridLayoutGroup::Constraint::Flexible && g._constraintCount < 1)
                ctx.Error(p + "/constraintCount", "must be at least 1");
        });
}

}  // namespace engine
