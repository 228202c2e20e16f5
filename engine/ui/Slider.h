#pragma once
#include <array>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallBinding.h"

namespace engine {


enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

template <> struct EnumNames<SliderDirection> { static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"}; };

/// A value between a minimum and a maximum, shown by a fill rect stretched to it and a
/// handle placed at it; a finger on the slider sets it from where it is.
class Slider final : public Selectable {
public:
    static void Describe(SchemaBuilder<Slider> schema);
    Slider() = default;

    /// Raised when the value changes (not by SetValueWithoutNotify), after the bindings.
    Event onValueChanged;

    float value() const { return _value; }
    /// Clamped to [minValue, maxValue] (and rounded with wholeNumbers).
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return _minValue; }
    float maxValue() const { return _maxValue; }
    void SetRange(float minValue, float maxValue);
    /// 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);
    bool wholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    SliderDirection direction() const { return _direction; }
    void SetDirection(SliderDirection direction);

    RectTransform* fillRect() const { return _fillRect.Get(); }
    RectTransform* handleRect() const { return _handleRect.Get(); }
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(const Finger& finger) override;
    void OnDrag(const Finger& finger) override;
    void OnPointerUp(const Finger& finger, bool releasedOverSelf) override;

private:
    float Clamped(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(glm::vec2 pixels);
    int axis() const { return _direction == SliderDirection::LeftToRight || _direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool reversed() const { return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom; }

    float _minValue = 0.0f;
    float _maxValue = 1.0f;
    float _value = 0.0f;
    bool _wholeNumbers = false;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
    std::vector<UiCallBinding> _onValueChanged;
};

}  // namespace engine
