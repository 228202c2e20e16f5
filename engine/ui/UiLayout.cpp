#include "engine/ui/UiLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

namespace {

bool Skipped(const GameObject& object) { return object.IsMarkedForDestroy() || !object.activeSelf(); }

LayoutGroup* ActiveLayoutGroup(const GameObject& object) {
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group && group->enabled() ? group : nullptr;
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
    if (const Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) pass.visible = false;

    UiFrame frame;
    RectTransform* rect = object.GetComponent<RectTransform>();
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
    // A copy: layout never changes the hierarchy, but a hook of Finish might.
    const std::vector<Transform*> children = object.transform().children();
    for (Transform* child : children) LayoutObject(child->gameObject(), frame, pass);
}

void UiLayout::Finish(GameObject& object) {
    for (const auto& c : object.components())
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
