#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiTypeCache.h"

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

void EventSystem::GatherElements(bool touchable) {
    // Each canvas keeps what its last pass found (its LateUpdate lays it out) and lays
    // itself out again only when something that pass read has changed since: a press
    // earlier in this frame that opened a panel, a tween, a scene switch, the camera moving
    // after a label was placed. A pass over an unchanged tree changes nothing.
    _elements.clear();
    if (touchable) {
        // World-space labels take no touches, and their order among themselves is only
        // their drawing order: laid out where due, in any order, and left out.
        for (Canvas* canvas : _canvases.WorldRoots()) canvas->CurrentElements();
        for (Canvas* canvas : _canvases.ScreenRootsInDrawingOrder()) {
            const std::vector<UiElement>& own = canvas->CurrentElements();
            _elements.insert(_elements.end(), own.begin(), own.end());
        }
        return;
    }
    for (Canvas* canvas : _canvases.RootsInDrawingOrder()) {
        const std::vector<UiElement>& own = canvas->CurrentElements();
        _elements.insert(_elements.end(), own.begin(), own.end());
    }
}

void EventSystem::BuildDrawList(UiDrawList& out) {
    out.items.clear();
    out.textures.clear();
    GatherElements();
    UiDrawContext draw(out, _textures);
    for (const UiElement& e : _elements) {
        if (!e.visible) continue;
        for (const auto& c : e.object->components()) {
            if (!(UiTypeCache::TraitsOf(*c) & UiTypeCache::kBehaviour)) continue;
            auto* ui = static_cast<UiBehaviour*>(c.get());
            if (ui->enabled() && !ui->IsMarkedForDestroy()) ui->PopulateDrawList(draw);
        }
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
    GatherElements(true);
    return CanvasRegistry::HitTest(_elements, pixels);
}

Selectable* EventSystem::SelectableAbove(GameObject* hit) {
    // The control a touch reaches is the nearest one at or above what it landed on, so
    // a touch on a button's label presses the button.
    for (GameObject* o = hit; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
        for (const auto& c : o->components()) {
            if (!(UiTypeCache::TraitsOf(*c) & UiTypeCache::kSelectable)) continue;
            auto* s = static_cast<Selectable*>(c.get());
            if (s->enabled() && !s->IsMarkedForDestroy()) return s;
        }
    return nullptr;
}

namespace {

glm::vec2 CentreOf(const Selectable& control) {
    const RectTransform* rect = control.rectTransform();
    return rect ? rect->screenRect().center() : glm::vec2(0.0f);
}

bool IsUnder(const GameObject& object, const GameObject& scope) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (&t->gameObject() == &scope) return true;
    return false;
}

}  // namespace

namespace {

/// Only what a finger can press or slide: the joystick and other pointer-only controls
/// stay out of the keys' way.
bool IsNavigable(const Selectable& s) {
    const bool pressable = dynamic_cast<const Button*>(&s) || dynamic_cast<const Slider*>(&s);
    return pressable && s.IsInteractable() && !s.IsMarkedForDestroy() && !s.gameObject().IsMarkedForDestroy();
}

/// Whether `object` or an active object below it holds a control the keys reach: asked of
/// every panel every frame, so the walk stops at the first one.
bool AnyNavigableBelow(const GameObject& object) {
    if (object.IsMarkedForDestroy() || !object.activeSelf()) return false;
    // Only buttons and sliders are navigable, and nothing derives from them: their exact
    // types are compared, far cheaper than a cast of every component of the panel.
    for (const auto& c : object.components())
        if (UiTypeCache::TraitsOf(*c) & UiTypeCache::kNavigable)
            if (IsNavigable(static_cast<const Selectable&>(*c))) return true;
    for (const Transform* child : object.transform().children())
        if (AnyNavigableBelow(child->gameObject())) return true;
    return false;
}

}  // namespace

bool EventSystem::HasNavigableControls(GameObject& scope) const {
    if (!scope.activeInHierarchy() || scope.IsMarkedForDestroy()) return false;
    return AnyNavigableBelow(scope);
}

std::vector<Selectable*> EventSystem::NavigableControls(GameObject& scope) {
    std::vector<Selectable*> controls;
    if (!scope.activeInHierarchy() || scope.IsMarkedForDestroy()) return controls;
    UpdateLayout();
    for (Selectable* s : scope.GetComponentsInChildren<Selectable>(false))
        if (IsNavigable(*s)) controls.push_back(s);
    // Rows within a few pixels of each other read as one row.
    std::stable_sort(controls.begin(), controls.end(), [](const Selectable* a, const Selectable* b) {
        const glm::vec2 ca = CentreOf(*a), cb = CentreOf(*b);
        if (std::abs(ca.y - cb.y) > 4.0f) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return controls;
}

bool EventSystem::SelectFirstIfNone(GameObject& scope) {
    const std::vector<Selectable*> controls = NavigableControls(scope);
    if (controls.empty()) return false;
    if (GameObject* selected = _selected.Get())
        for (Selectable* s : controls)
            if (&s->gameObject() == selected) return true;
    SetSelectedGameObject(&controls.front()->gameObject());
    return true;
}

bool EventSystem::MoveSelection(GameObject& scope, glm::vec2 direction) {
    const std::vector<Selectable*> controls = NavigableControls(scope);
    if (controls.empty() || direction == glm::vec2(0.0f)) return false;
    _highlightSelection = true;
    GameObject* selected = _selected.Get();
    Selectable* current = nullptr;
    for (Selectable* s : controls)
        if (&s->gameObject() == selected) current = s;
    if (!current || !selected || !IsUnder(*selected, scope)) {
        SetSelectedGameObject(&controls.front()->gameObject());
        return true;
    }
    const glm::vec2 dir = glm::normalize(direction);
    if (auto* slider = dynamic_cast<Slider*>(current); slider && std::abs(dir.x) > std::abs(dir.y)) {
        const float step = slider->wholeNumbers() ? 1.0f : (slider->maxValue() - slider->minValue()) / 10.0f;
        slider->SetValue(slider->value() + (dir.x > 0.0f ? step : -step));
        return true;
    }
    // The nearest control ahead, straying from the line costing double; at an edge, the
    // one furthest behind, so a list wraps around.
    const glm::vec2 from = CentreOf(*current);
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    Selectable* wrap = nullptr;
    float wrapAlong = 0.0f;
    for (Selectable* s : controls) {
        if (s == current) continue;
        const glm::vec2 d = CentreOf(*s) - from;
        const float along = glm::dot(d, dir);
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        if (along > 1.0f) {
            const float score = along + 2.0f * across;
            if (!best || score < bestScore) best = s, bestScore = score;
        } else if (along < -1.0f && across <= std::abs(along) && (!wrap || along < wrapAlong)) {
            wrap = s, wrapAlong = along;
        }
    }
    if (Selectable* next = best ? best : wrap) SetSelectedGameObject(&next->gameObject());
    return true;
}

bool EventSystem::SelectNext(GameObject& scope, bool backwards) {
    const std::vector<Selectable*> controls = NavigableControls(scope);
    if (controls.empty()) return false;
    _highlightSelection = true;
    const int n = static_cast<int>(controls.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (&controls[i]->gameObject() == _selected.Get()) at = i;
    const int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
    SetSelectedGameObject(&controls[next]->gameObject());
    return true;
}

bool EventSystem::SubmitSelected() {
    GameObject* selected = _selected.Get();
    if (!selected || !selected->activeInHierarchy() || selected->IsMarkedForDestroy()) return false;
    Button* button = selected->GetComponent<Button>();
    if (!button || !button->IsInteractable()) return false;
    _highlightSelection = true;
    button->Press();
    UiLayout::TreeChanged();
    return true;
}

void EventSystem::OnPointerDown(const Finger& finger) {
    // A real touch hides the keys' frame; the virtual finger of keys and pad keeps it.
    if (!finger.isVirtual) _highlightSelection = false;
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
    UiLayout::TreeChanged();  // a control's own code may have changed anything
}

void EventSystem::OnPointerMove(const Finger& finger) {
    Pointer& p = PointerFor(finger.index);
    p.position = finger.screenPosition;
    p.overUi = Hit(p.position) != nullptr;
    // A drag moves what it moves through rect setters; the finger's next test sees that.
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
    if (control) {
        control->OnPointerUp(finger, SelectableAbove(hit) == control);
        UiLayout::TreeChanged();
    }
}

}  // namespace engine
