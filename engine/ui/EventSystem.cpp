#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"

namespace engine {

EventSystem::EventSystem() {
    _instance = this;
    if (TouchInput* touch = TouchInput::TryInstance()) touch->SetPointerHandler(this);
}

EventSystem::~EventSystem() {
    if (TouchInput* touch = TouchInput::TryInstance()) touch->SetPointerHandler(nullptr);
    if (_instance == this) _instance = nullptr;
}

bool EventSystem::IsPointerOverUI(int fingerIndex) const {
    const Pointer* p = FindPointer(fingerIndex);
    return p && p->overUi;
}

GameObject* EventSystem::currentSelectedGameObject() const { return _selected.Get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = _selected.Get();
    if (old == object) return;
    _selected = object;
    // Selection shows in the tint of both the old and the new control.
    if (old)
        if (auto* s = old->GetComponent<Selectable>()) s->UpdateTint();
    if (object)
        if (auto* s = object->GetComponent<Selectable>()) s->UpdateTint();
}

GameObject* EventSystem::RaycastTopmost(glm::vec2 screenPixels) { return Hit(screenPixels); }

void EventSystem::UpdateLayout() { _canvases.LayoutAll(nullptr); }

void EventSystem::BuildDrawList(UiDrawList& out) {
    out.items.clear();
    out.textures.clear();
    _canvases.LayoutAll(&_elements);
    UiDrawContext draw(out, _textures);
    for (const UiElement& e : _elements) {
        if (!e.visible) continue;
        for (const auto& c : e.object->components())
            if (auto* ui = dynamic_cast<UiBehaviour*>(c.get()); ui && ui->enabled() && !ui->IsMarkedForDestroy())
                ui->PopulateDrawList(draw);
    }
}

EventSystem::Pointer& EventSystem::PointerFor(int finger) {
    for (Pointer& p : _pointers)
        if (p.finger == finger) return p;
    _pointers.push_back({});
    _pointers.back().finger = finger;
    return _pointers.back();
}

const EventSystem::Pointer* EventSystem::FindPointer(int finger) const {
    for (const Pointer& p : _pointers)
        if (p.finger == finger) return &p;
    return nullptr;
}

GameObject* EventSystem::Hit(glm::vec2 pixels) {
    // Laid out afresh: a press earlier in this frame may have opened or closed a panel.
    _canvases.LayoutAll(&_elements);
    return CanvasRegistry::HitTest(_elements, pixels);
}

Selectable* EventSystem::SelectableAbove(GameObject* hit) {
    // The control a touch reaches is the nearest one at or above what it landed on, so
    // a touch on a button's label presses the button.
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const auto& c : o->components())
            if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled() && !s->IsMarkedForDestroy()) return s;
    return nullptr;
}

void EventSystem::OnPointerDown(const Finger& finger) {
    Pointer& p = PointerFor(finger.index);
    p.position = finger.screenPosition;
    GameObject* hit = Hit(p.position);
    p.overUi = hit != nullptr;
    p.pressed.Reset();
    Selectable* control = SelectableAbove(hit);
    if (!control || !control->IsInteractable()) {
        SetSelectedGameObject(nullptr);
        return;
    }
    SetSelectedGameObject(&control->gameObject());
    p.pressed = control;
    control->OnPointerDown(finger);
}

void EventSystem::OnPointerMove(const Finger& finger) {
    Pointer& p = PointerFor(finger.index);
    p.position = finger.screenPosition;
    p.overUi = Hit(p.position) != nullptr;
    if (Selectable* control = p.pressed.Get(); control && control->IsInteractable()) control->OnDrag(finger);
}

void EventSystem::OnPointerUp(const Finger& finger) {
    Pointer& p = PointerFor(finger.index);
    p.position = finger.screenPosition;
    GameObject* hit = Hit(p.position);
    p.overUi = hit != nullptr;
    Selectable* control = p.pressed.Get();
    p.pressed.Reset();
    // Always told, so a control that was switched off mid-press still lets go.
    if (control) control->OnPointerUp(finger, SelectableAbove(hit) == control);
}

}  // namespace engine
