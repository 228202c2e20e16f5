#pragma once
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiCallBinding.h"

namespace engine {

/// A control pressed by a finger that goes down and lifts on it. A press runs the
/// data's bindings first, then the code's subscribers.
class Button final : public Selectable {
public:
    static void Describe(SchemaBuilder<Button> schema);
    Button() = default;

    /// Raised on every press, after the data's bindings: at the frame's input step, or inside
    /// Press. Handlers may destroy the button or switch panels.
    Event onClick;
    /// Raised after any button's press, after its own subscribers: the press sound hangs here.
    static inline Event onAnyPress;
    const std::vector<UiCallBinding>& onClickBindings() const { return _onClick; }
    void AddBinding(UiCallBinding binding) { _onClick.push_back(std::move(binding)); }

    /// Presses the button as a tap would; nothing happens while it is not interactable.
    void Press();

    void OnPointerDown(const Finger& finger) override;
    void OnPointerUp(const Finger& finger, bool releasedOverSelf) override;

private:
    std::vector<UiCallBinding> _onClick;
};

}  // namespace engine
