/*
 * Counts fingers going down and up, refreshing the tint after each change, and turns a lift over
 * the button into a press.
 */
#include "engine/ui/Button.h"

#include "engine/data/Schema.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    InvokeBindings(_onClick, *this, "onClick");
    onClick.Raise();
    onAnyPress.Raise();
}

void Button::OnPointerDown(const Finger&) {
    ++_pressCount;
    UpdateTint();
}

void Button::OnPointerUp(const Finger&, bool releasedOverSelf) {
    // Two fingers down and one lifted leaves 1; a lift at zero stays at zero.
    if (_pressCount > 0) --_pressCount;
    UpdateTint();
    // Comes last because a handler may destroy the button: count and tint are settled by then.
    if (releasedOverSelf) Press();
}

void Button::Describe(SchemaBuilder<Button> schema) {
    Selectable::Describe(schema.As<Selectable>());
    schema.Field("onClick", &Button::_onClick);
}

}  // namespace engine
