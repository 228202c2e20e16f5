/*
 * Keeps the state shared by pressable controls and shows it in two ways: a tint on the target
 * graphic and a ring around a control selected by keys or a pad. The tint is pushed, not polled,
 * so whatever changes the interactable flag, press count, colours, target or selection has to be
 * followed by UpdateTint. The ring is worked out afresh at each draw from the EventSystem's
 * current selection.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    // Held fingers are forgotten, so the control does not look pressed when it is switched back
    // on. A later lift must therefore cope with a count of zero.
    if (!value) _pressCount = 0;
    UpdateTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    // The old graphic goes back to white, or it would keep the tint of this control's last state.
    if (Graphic* old = _targetGraphic.Get()) old->SetStateTint(glm::vec4(1.0f));
    _targetGraphic = graphic;
    UpdateTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    UpdateTint();
}

void Selectable::Awake() {
    EnsureRectTransform();
    // Only an unset reference is filled in; a target already named is kept.
    if (_targetGraphic.handle() == Handle{}) _targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { UpdateTint(); }

void Selectable::OnDisable() {
    _pressCount = 0;
    UpdateTint();
}

void Selectable::UpdateTint() {
    Graphic* graphic = _targetGraphic.Get();
    if (!graphic) return;
    if (_transition != SelectableTransition::ColorTint) {
        graphic->SetStateTint(glm::vec4(1.0f));
        return;
    }
    const EventSystem* events = EventSystem::TryInstance();
    const bool selected = events && events->currentSelectedGameObject() == &gameObject();
    glm::vec4 tint = _colors.normalColor;
    // Disabled beats pressed, and pressed beats selected. Only the interactable flag picks the
    // disabled colour, so switching the component off does not grey the graphic.
    if (!_interactable) tint = _colors.disabledColor;
    else if (_pressCount > 0) tint = _colors.pressedColor;
    else if (selected) tint = _colors.selectedColor;
    // The multiplier scales alpha too: 0.5 turns a disabled alpha of 0.5 into 0.25.
    graphic->SetStateTint(tint * _colors.colorMultiplier);
}

bool Selectable::ShowsNavigationFrame() const {
    const EventSystem* events = EventSystem::TryInstance();
    return events && events->highlightSelection() && events->currentSelectedGameObject() == &gameObject() && IsInteractable();
}

void Selectable::PopulateDrawList(UiDrawContext& draw) { DrawNavigationFrame(draw); }

void Selectable::DrawNavigationFrame(UiDrawContext& draw) const {
    if (!ShowsNavigationFrame()) return;
    const RectTransform* rect = rectTransform();
    if (!rect || !rect->hasLayout()) return;
    // A bright ring just outside the control: it reads on any panel colour and covers none
    // of the label. Thick enough to see at arm's length on a phone-sized window.
    const UiRect r = rect->screenRect();
    // Thickness is 6% of the shorter side in screen pixels, but at least 3: a 200 by 80 control
    // gets 4.8, one 40 high gets 3.
    const float t = std::max(3.0f, std::min(r.size().x, r.size().y) * 0.06f);
    const glm::vec4 ring{1.0f, 0.85f, 0.2f, 1.0f};
    // The top and bottom strips include the corners and the side strips span just the rect's
    // height, so no two strips overlap.
    draw.AddQuad({{r.min.x - t, r.max.y}, {r.max.x + t, r.max.y + t}}, ring);
    draw.AddQuad({{r.min.x - t, r.min.y - t}, {r.max.x + t, r.min.y}}, ring);
    draw.AddQuad({{r.min.x - t, r.min.y}, {r.min.x, r.max.y}}, ring);
    draw.AddQuad({{r.max.x, r.min.y}, {r.max.x + t, r.max.y}}, ring);
}

void ColorBlock::Describe(SchemaBuilder<ColorBlock> schema) {
    schema.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

void Selectable::Describe(SchemaBuilder<Selectable> schema) {
    schema.Field("interactable", &Selectable::_interactable)
        .Field("transition", &Selectable::_transition)
        .Field("colors", &Selectable::_colors)
        .Field("targetGraphic", &Selectable::_targetGraphic);
}

}  // namespace engine
