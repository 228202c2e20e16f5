/*
 * Turns one finger's drag into a direction of length at most 1. A press claims the finger and
 * fixes the centre, each drag recomputes the direction from that centre, and a lift or a disable
 * clears both the claim and the direction. Between presses, each layout pass recomputes the
 * resting centre and passes changes on to the touch library. With a background rect the press
 * moves that rect; without one, two textured quads are drawn at the same places.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiObjectPath.h"
#include "engine/ui/UiTextureCache.h"

namespace engine {

FloatingJoystick::FloatingJoystick() { _transition = SelectableTransition::None; }

void FloatingJoystick::Awake() {
    Selectable::Awake();
    // Taken before any press can move the background, because Release puts it back to exactly this
    // anchored position.
    if (RectTransform* bg = _background.Get()) _backgroundRest = bg->anchoredPosition();
    if (_hideWhenIdle) ShowBackground(false);
    if (!_background) {
        _backgroundTexture = Picture(_backgroundSprite, "backgroundSprite");
        _handleTexture = Picture(_handleSprite, "handleSprite");
    }
}

void FloatingJoystick::SetBackground(RectTransform* background) {
    // Releasing first sends the old background back to its own resting place, before the reference
    // and the stored position are overwritten.
    if (isHeld()) Release();
    _background = background;
    _backgroundRest = background ? background->anchoredPosition() : glm::vec2(0.0f);
    // Forces the next layout pass to report the resting centre, even if it works out the same as
    // before.
    _restKnown = false;
}

// Null only when there is no event system. An empty path gives the built-in circle, and a failed
// load logs a warning and gives the placeholder.
const UiTexture* FloatingJoystick::Picture(const std::string& path, const char* field) const {
    EventSystem* events = EventSystem::TryInstance();
    if (!events) return nullptr;
    if (path.empty()) return &events->textures().circle();
    std::string error;
    if (const UiTexture* texture = events->textures().Sprite(path, error)) return texture;
    Log::Warning("FloatingJoystick on '" + UiObjectPath(gameObject()) + "': " + field + " \"" + path + "\": " + error +
                 "; drawn as magenta checks");
    return &events->textures().placeholder();
}

// Half the background's on-screen width once it is laid out, otherwise half of `_backgroundSize`
// scaled to pixels: 300 units at scale 2 give 300 pixels. The result is 0 without a rect, which
// Track turns into no input.
float FloatingJoystick::RadiusPixels() const {
    if (const RectTransform* bg = _background.Get(); bg && bg->hasLayout()) return bg->screenRect().size().x * 0.5f;
    const RectTransform* area = rectTransform();
    return area ? _backgroundSize * 0.5f * std::abs(area->screenScale().x) : 0.0f;
}

glm::vec2 FloatingJoystick::ComputeRestCenter() const {
    const RectTransform* area = rectTransform();
    if (!area) return {0.0f, 0.0f};
    const RectTransform* bg = _background.Get();
    if (!bg) return area->frame().ToScreen(area->rect().PointAt(_restPosition));
    // The anchor arithmetic below holds only for a direct child of the area, so a background
    // placed elsewhere gives its laid-out centre.
    if (bg->transform().parent() != &transform()) return bg->screenRect().center();
    // Worked out from the area, so a background hidden at rest still has its place.
    const UiRect parent = area->rect();
    // Along one axis, with a parent from 0 to 1000, both anchors at 0.5, sizeDelta 200, pivot 0
    // and a rest offset of 10, the pivot lands at 510 and the centre at 610.
    const glm::vec2 aMin = parent.PointAt(bg->anchorMin()), aMax = parent.PointAt(bg->anchorMax());
    const glm::vec2 size = (aMax - aMin) + bg->sizeDelta();
    const glm::vec2 pivotLocal = aMin + bg->pivot() * (aMax - aMin) + _backgroundRest;
    return area->frame().ToScreen(pivotLocal + (glm::vec2(0.5f) - bg->pivot()) * size);
}

void FloatingJoystick::OnLayoutDone() {
    // While held, the background sits under the finger, so its position says nothing about the
    // resting place.
    if (isHeld()) return;
    const glm::vec2 rest = ComputeRestCenter();
    if (_restKnown && rest == _restCenter) return;
    _restKnown = true;
    _restCenter = rest;
    if (TouchInput* touch = TouchInput::TryInstance()) touch->SetVirtualFingerOrigin(rest);
}

void FloatingJoystick::ShowBackground(bool shown) {
    if (RectTransform* bg = _background.Get(); bg && bg->gameObject().activeSelf() != shown) bg->gameObject().SetActive(shown);
}

void FloatingJoystick::OnPointerDown(const Finger& finger) {
    if (isHeld()) return;  // one finger steers; others pass through
    _finger = finger.index;
    _center = finger.screenPosition;
    if (RectTransform* bg = _background.Get()) {
        ShowBackground(true);
        // Put the background's centre under the finger, whatever its pivot.
        const glm::vec2 centerFromPivot = bg->hasLayout() ? bg->screenRect().center() - bg->screenPivot() : glm::vec2(0.0f);
        const glm::vec3 at = bg->transform().position();
        // SetPosition moves the pivot, so the offset from pivot to centre is taken off. With the
        // pivot in the lower left corner of a 200 pixel square, a finger at (500, 400) puts the
        // pivot at (400, 300). Depth is kept.
        bg->transform().SetPosition({_center - centerFromPivot, at.z});
        bg->Refresh();
    }
    // Tracking the centre itself gives a zero direction and puts the handle in the middle.
    Track(_center);
}

void FloatingJoystick::OnDrag(const Finger& finger) {
    if (finger.index == _finger) Track(finger.screenPosition);
}

// The press ends wherever the finger lifts, over the area or not.
void FloatingJoystick::OnPointerUp(const Finger& finger, bool) {
    if (finger.index == _finger) Release();
}

// Its rest point follows each layout pass while it is enabled: one switched on or off
// changes what a pass does.
void FloatingJoystick::OnEnable() {
    Selectable::OnEnable();
    UiLayout::TreeChanged();
}

void FloatingJoystick::OnDisable() {
    Selectable::OnDisable();
    UiLayout::TreeChanged();
    // Without this the last direction would stay readable and the finger claimed while the stick
    // is disabled.
    if (isHeld()) Release();
}

// The offset from the centre is measured in radii: at radius 100, a finger 30 right and 40 up
// gives (0.3, 0.4).
void FloatingJoystick::Track(glm::vec2 pixels) {
    const float radius = RadiusPixels();
    glm::vec2 input = radius > 0.0f ? (pixels - _center) / radius : glm::vec2(0.0f);
    // The unused axis is dropped before the length is taken, so it can neither lift the input out
    // of the dead zone nor shorten the other axis when clamped.
    if (_axes == JoystickAxes::Horizontal) input.y = 0.0f;
    if (_axes == JoystickAxes::Vertical) input.x = 0.0f;
    const float length = glm::length(input);
    // A length equal to the dead zone still counts as zero, and values beyond it are not rescaled.
    // Input past the rim keeps its angle: (3, 4) becomes (0.6, 0.8).
    if (length <= _deadZone || length == 0.0f) input = glm::vec2(0.0f);
    else if (length > 1.0f) input /= length;
    _input = input;
    if (RectTransform* handle = _handle.Get()) {
        const RectTransform* bg = _background.Get();
        // The handle is placed in the background's own units, not pixels, so this radius differs
        // from the one above.
        const float radiusUnits = bg ? bg->rect().size().x * 0.5f : 0.0f;
        handle->SetAnchoredPosition(_input * radiusUnits * _handleRange);
    }
}

void FloatingJoystick::Release() {
    _finger = -1;
    _input = glm::vec2(0.0f);
    if (RectTransform* bg = _background.Get()) bg->SetAnchoredPosition(_backgroundRest);
    if (RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition({0.0f, 0.0f});
    if (_hideWhenIdle) ShowBackground(false);
}

void FloatingJoystick::PopulateDrawList(UiDrawContext& draw) {
    if (_background) return;  // the child rects draw themselves
    if (_hideWhenIdle && !isHeld()) return;
    const RectTransform* area = rectTransform();
    if (!area || !area->hasLayout()) return;
    const float scale = std::abs(area->screenScale().x);
    // The resting centre is worked out on the spot if no layout pass has stored it yet.
    const glm::vec2 center = isHeld() ? _center : (_restKnown ? _restCenter : ComputeRestCenter());
    const float bgHalf = _backgroundSize * 0.5f * scale;
    const float handleHalf = _handleSize * 0.5f * scale;
    // At full tilt right, with size 300, scale 1 and range 1, the handle's centre is 150 pixels
    // from the background's.
    const glm::vec2 handleCenter = center + _input * bgHalf * _handleRange;
    draw.AddQuad({center - bgHalf, center + bgHalf}, _backgroundColor, _backgroundTexture);
    draw.AddQuad({handleCenter - handleHalf, handleCenter + handleHalf}, _handleColor, _handleTexture);
}

void FloatingJoystick::Describe(SchemaBuilder<FloatingJoystick> schema) {
    Selectable::Describe(schema.As<Selectable>());
    schema.Field("background", &FloatingJoystick::_background)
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
            if (j._deadZone < 0.0f || j._deadZone > 1.0f) ctx.Error(p + "/deadZone", "must lie in 0..1, found " + std::to_string(j._deadZone));
            if (j._handleRange < 0.0f) ctx.Error(p + "/handleRange", "must not be negative");
            // This size sets the fallback radius, and a radius of 0 would leave the direction at
            // zero.
            if (j._backgroundSize <= 0.0f) ctx.Error(p + "/backgroundSize", "must be positive");
        });
}

}  // namespace engine
