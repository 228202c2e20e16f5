#include "engine/ui/UiLayout.h"

#include <type_traits>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {

bool Skipped(const GameObject& object) { return object.IsMarkedForDestroy() || !object.activeSelf(); }

/// The first live component of exactly this type. The layout asks every element for
/// several components on every pass, twice a frame: comparing the type costs a fraction
/// of a cast that walks the class tree.
template <class T>
T* FinalComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "a type check finds only the type itself, not what derives from it");
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(T) && !c->IsMarkedForDestroy()) return static_cast<T*>(c.get());
    return nullptr;
}

bool IsTransform(const Component& c) { return typeid(c) == typeid(Transform) || typeid(c) == typeid(RectTransform); }

LayoutGroup* ActiveLayoutGroup(const GameObject& object) {
    for (const auto& c : object.components())
        if (!IsTransform(*c) && !c->IsMarkedForDestroy())
            if (auto* group = dynamic_cast<LayoutGroup*>(c.get())) return group->enabled() ? group : nullptr;
    return nullptr;
}

/// Children met by the passes under way, deepest last: one buffer instead of a copy of
/// every element's child list on every pass.
std::vector<Transform*>& ChildrenBeingLaidOut() {
    static std::vector<Transform*> children;
    return children;
}

}  // namespace

void UiLayout::LayoutRoot(GameObject& root, RectTransform& rootRect, const UiFrame& frame, Pass pass) {
    rootRect._frame = frame;
    rootRect._laidOut = true;
    if (pass.collect) pass.collect->push_back({&root, &rootRect, pass.canvas, pass.visible, pass.raycastable});
    LayoutChildren(root, frame, pass);
    Finish(root);
}

void UiLayout::LayoutObject(GameObject& object, const UiFrame& parent, Pass pass) {
    if (Skipped(object)) return;
    // A nested canvas switched off hides its subtree; its layout goes on.
    if (const Canvas* nested = FinalComponent<Canvas>(object); nested && !nested->enabled()) pass.visible = false;

    UiFrame frame;
    RectTransform* rect = FinalComponent<RectTransform>(object);
    if (rect) {
        rect->ApplyLayout(parent);
        frame = rect->frame();
        if (pass.collect) pass.collect->push_back({&object, rect, pass.canvas, pass.visible, pass.raycastable});
    } else {
        // A plain container: it shares its parent's rect, moved and scaled by its Transform.
        const Transform& t = object.transform();
        frame.origin = parent.ToScreen(glm::vec2(t.localPosition()));
        frame.scale = parent.scale * glm::vec2(t.localScale());
        frame.local = parent.local;
    }
    LayoutChildren(object, frame, pass);
    Finish(object);
}

void UiLayout::LayoutChildren(GameObject& object, const UiFrame& frame, Pass pass) {
    if (LayoutGroup* group = ActiveLayoutGroup(object)) group->Arrange();
    // A copy: layout never changes the hierarchy, but a hook of Finish might. Read by
    // index, since the passes below (and any a hook starts) add to the same buffer.
    std::vector<Transform*>& buffer = ChildrenBeingLaidOut();
    const size_t first = buffer.size();
    const std::vector<Transform*>& children = object.transform().children();
    buffer.insert(buffer.end(), children.begin(), children.end());
    const size_t end = buffer.size();
    for (size_t i = first; i < end; ++i) LayoutObject(buffer[i]->gameObject(), frame, pass);
    buffer.resize(first);
}

void UiLayout::Finish(GameObject& object) {
    for (const auto& c : object.components())
        if (!IsTransform(*c))
            if (auto* ui = dynamic_cast<UiBehaviour*>(c.get()); ui && ui->enabled() && !ui->IsMarkedForDestroy()) ui->OnLayoutDone();
}

bool UiLayout::RefreshElement(RectTransform& rect) {
    GameObject& object = rect.gameObject();
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        canvas->Layout();
        return true;
    }
    Transform* parentTransform = object.transform().parent();
    if (!parentTransform) return false;
    auto* parent = parentTransform->gameObject().GetComponent<RectTransform>();
    if (!parent || !parent->hasLayout()) return false;  // the canvas places it at its next pass
    // Under a layout group a new or resized child moves its siblings too.
    if (ActiveLayoutGroup(parentTransform->gameObject())) LayoutChildren(parentTransform->gameObject(), parent->frame(), Pass{});
    else LayoutObject(object, parent->frame(), Pass{});
    return true;
}

}  // namespace engine
