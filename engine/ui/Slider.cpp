/*
 * Turns touches and code into a number within a range, and shows that number by moving the anchors
 * of a fill and a handle. A touch becomes a share of the track, then a value through
 * SetNormalizedValue, and ends in Set, as the other setters of value, range and whole numbers do.
 * Set clamps, stores, updates the visuals and then tells listeners. Direction affects only the
 * picture and the reading of touches, not the stored value.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Clamped(float value) const {
    // The limits are sorted first because clamp needs its lower bound to be no greater than its
    // upper one.
    float v = glm::clamp(value, std::min(_minValue, _maxValue), std::max(_minValue, _maxValue));
    if (_wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    const float v = Clamped(value);
    // An unchanged value notifies nobody, so a listener that sets the same value again does not
    // loop. The visuals are still refreshed, since the range may have changed around the value.
    if (v == _value) {
        UpdateVisuals();
        return;
    }
    // Stored and shown before the calls below, so listeners read the new value. The bindings from
    // data run before the code event.
    _value = v;
    UpdateVisuals();
    if (!notify) return;
    CallArgument argument;
    argument.kind = CallArgument::Kind::Number;
    argument.number = _value;
    InvokeBindings(_onValueChanged, *this, "onValueChanged", &argument);
    onValueChanged.Raise();
}

void Slider::SetRange(float minValue, float maxValue) {
    _minValue = minValue;
    _maxValue = maxValue;
    Set(_value, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero; it reads as 0.
    if (_maxValue == _minValue) return 0.0f;
    return glm::clamp((_value - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) { SetValue(_minValue + (_maxValue - _minValue) * normalized); }

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = rect;
    UpdateVisuals();
}

void Slider::Awake() {
    Selectable::Awake();
    // Written directly, so correcting loaded data notifies no listener.
    _value = Clamped(_value);  // the data may name the value before the range
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = reversed() ? 1.0f - normalizedValue() : normalizedValue();
    if (RectTransform* fill = _fillRect.Get()) {
        glm::vec2 min = fill->anchorMin(), max = fill->anchorMax();
        // Just the sliding axis is changed; the cross axis keeps its anchors. At a normalized
        // value of 0.25 a reversed slider has n = 0.75, so the fill spans 0.75 to 1 and the handle
        // sits at 0.75.
        min[a] = reversed() ? n : 0.0f;
        max[a] = reversed() ? 1.0f : n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        glm::vec2 min = handle->anchorMin(), max = handle->anchorMax();
        min[a] = max[a] = n;
        handle->SetAnchors(min, max);
    }
}

void Slider::SetFromPointer(glm::vec2 pixels) {
    // The handle slides within its parent's rect; without a handle the fill's parent counts.
    const RectTransform* area = rectTransform();
    const RectTransform* moving = _handleRect ? _handleRect.Get() : _fillRect.Get();
    if (moving)
        if (Transform* parent = moving->transform().parent())
            if (auto* parentRect = parent->gameObject().GetComponent<RectTransform>()) area = parentRect;
    if (!area || !area->hasLayout()) return;
    const UiRect r = area->screenRect();
    const int a = axis();
    const float extent = r.size()[a];
    if (extent <= 0.0f) return;
    // Touch and rect are both in screen pixels, so canvas scale drops out. On a track from 100 to
    // 300 a touch at 150 gives 0.25, or 0.75 when reversed; touches beyond the ends count as the
    // ends.
    float n = glm::clamp((pixels[a] - r.min[a]) / extent, 0.0f, 1.0f);
    if (reversed()) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(const Finger& finger) {
    // Counted, not flagged: with two fingers down, lifting one leaves the control pressed.
    ++_pressCount;
    UpdateTint();
    SetFromPointer(finger.screenPosition);
}

void Slider::OnDrag(const Finger& finger) { SetFromPointer(finger.screenPosition); }

void Slider::OnPointerUp(const Finger&, bool) {
    // The count may already be zero, because disabling the control clears it while a finger is
    // still down.
    if (_pressCount > 0) --_pressCount;
    UpdateTint();
}

void Slider::Describe(SchemaBuilder<Slider> schema) {
    Selectable::Describe(schema.As<Selectable>());
    schema.Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("value", &Slider::_value)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("direction", &Slider::_direction)
        .Field("fillRect", &Slider::_fillRect)
        .Field("handleRect", &Slider::_handleRect)
        .Field("onValueChanged", &Slider::_onValueChanged)
        .Check([](const Slider& s, LoadContext& ctx, const std::string& p) {
            // Equal limits pass this check, and normalizedValue handles them.
            if (s._maxValue < s._minValue) ctx.Error(p + "/maxValue", "lies below minValue");
        });
}

}  // namespace engine
