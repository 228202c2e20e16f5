#include "engine/ui/UiLayout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

namespace {

bool Skipped(const GameObject& object) { return object.IsMarkedForDestroy() || !object.activeSelf(); }

/// Children and UI components met by the passes under way, deepest last: one buffer each
/// instead of copies per element on every pass (two passes a frame). Read by index, since
/// the passes below (and any a hook starts) add to the same buffers.
std::vector<Transform*>& ChildrenBeingLaidOut() {
    static std::vector<Transform*> children;
    return children;
}
std::vector<UiBehaviour*>& BehavioursBeingLaidOut() {
    static std::vector<UiBehaviour*> behaviours;
    return behaviours;
}

}  // namespace

/// What the pass needs of one element, from a single look at its components: a cast per
/// component on each question was most of the pass. Its UI components wait in the
/// shared buffer from `firstBehaviour` on, for the hooks after its children.
struct UiLayout::Parts {
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    LayoutGroup* group = nullptr;  // the first layout group, if it is enabled
    size_t firstBehaviour = 0;

    explicit Parts(const GameObject& object) {
        std::vector<UiBehaviour*>& behaviours = BehavioursBeingLaidOut();
        firstBehaviour = behaviours.size();
        bool groupSeen = false;
        for (const auto& c : object.components()) {
            if (c->IsMarkedForDestroy()) continue;
            const uint8_t traits = UiTypeCache::TraitsOf(*c);
            if (traits & UiTypeCache::kRectTransform) {
                if (!rect) rect = static_cast<RectTransform*>(c.get());
                continue;
            }
            if (!(traits & UiTypeCache::kBehaviour)) continue;
            auto* ui = static_cast<UiBehaviour*>(c.get());
            behaviours.push_back(ui);
            if (!canvas && (traits & UiTypeCache::kCanvas)) canvas = static_cast<Canvas*>(ui);
            if (LayoutGroup* g = groupSeen ? nullptr : ui->AsLayoutGroup()) {
                groupSeen = true;
                group = g->enabled() ? g : nullptr;
            }
        }
    }
};

void UiLayout::LayoutRoot(GameObject& root, RectTransform& rootRect, const UiFrame& frame, Pass pass) {
    rootRect._frame = frame;
    rootRect._laidOut = true;
    if (pass.read) pass.read->push_back(&root.transform());
    if (pass.collect) pass.collect->push_back({&root, &rootRect, pass.canvas, pass.visible, pass.raycastable});
    if (pass.nodes) {
        pass.nodes->push_back({&root, &rootRect, 0, 0, glm::vec2(0.0f)});
        pass.parentNode = static_cast<uint32_t>(pass.nodes->size() - 1);
    }
    const Parts parts(root);
    LayoutChildren(root, parts.group, frame, pass);
    if (pass.nodes) (*pass.nodes)[pass.parentNode].end = static_cast<uint32_t>(pass.nodes->size());
    Finish(parts);
}

void UiLayout::LayoutObject(GameObject& object, const UiFrame& parent, Pass pass) {
    if (Skipped(object)) return;
    if (pass.read) pass.read->push_back(&object.transform());
    const Parts parts(object);
    // A nested canvas switched off hides its subtree; its layout goes on.
    if (parts.canvas && !parts.canvas->enabled()) pass.visible = false;

    UiFrame frame;
    glm::vec2 localPoint;
    if (RectTransform* rect = parts.rect) {
        rect->ApplyLayout(parent);
        frame = rect->frame();
        localPoint = rect->_writtenLocal;
        if (pass.collect) pass.collect->push_back({&object, rect, pass.canvas, pass.visible, pass.raycastable});
    } else {
        // A plain container: it shares its parent's rect, moved and scaled by its Transform.
        const Transform& t = object.transform();
        localPoint = glm::vec2(t.localPosition());
        frame.origin = parent.ToScreen(localPoint);
        frame.scale = parent.scale * glm::vec2(t.localScale());
        frame.local = parent.local;
    }
    if (pass.nodes) {
        // The same product ToScreen took, so placing it again adds up to the same pixels.
        pass.nodes->push_back({&object, parts.rect, pass.parentNode, 0, parent.scale * localPoint});
        pass.parentNode = static_cast<uint32_t>(pass.nodes->size() - 1);
    }
    LayoutChildren(object, parts.group, frame, pass);
    if (pass.nodes) (*pass.nodes)[pass.parentNode].end = static_cast<uint32_t>(pass.nodes->size());
    Finish(parts);
}

void UiLayout::LayoutChildren(GameObject& object, LayoutGroup* group, const UiFrame& frame, Pass pass) {
    if (group) group->Arrange();
    // A copy: layout never changes the hierarchy, but a hook of Finish might.
    std::vector<Transform*>& buffer = ChildrenBeingLaidOut();
    const size_t first = buffer.size();
    const std::vector<Transform*>& children = object.transform().children();
    buffer.insert(buffer.end(), children.begin(), children.end());
    const size_t end = buffer.size();
    for (size_t i = first; i < end; ++i) LayoutObject(buffer[i]->gameObject(), frame, pass);
    buffer.resize(first);
}

void UiLayout::Finish(const Parts& parts) {
    std::vector<UiBehaviour*>& behaviours = BehavioursBeingLaidOut();
    // By index: a hook may start a pass of its own, which adds to the buffer and takes back
    // only what it added.
    for (size_t i = parts.firstBehaviour; i < behaviours.size(); ++i)
        if (UiBehaviour* ui = behaviours[i]; ui->enabled() && !ui->IsMarkedForDestroy()) ui->OnLayoutDone();
    behaviours.resize(parts.firstBehaviour);
}

void UiLayout::MoveRoot(std::vector<Node>& nodes, glm::vec2 rootOrigin) {
    if (nodes.empty()) return;
    nodes[0].offset = glm::vec2(0.0f);
    MoveNode(nodes, 0, rootOrigin);
}

uint32_t UiLayout::MoveNode(std::vector<Node>& nodes, uint32_t index, glm::vec2 parentOrigin) {
    const glm::vec2 origin = index == 0 ? parentOrigin : parentOrigin + nodes[index].offset;
    if (RectTransform* rect = nodes[index].rect) rect->_frame.origin = origin;
    for (uint32_t child = index + 1; child < nodes[index].end;) child = MoveNode(nodes, child, origin);
    // The hooks, after the subtree, as the pass runs them.
    const Parts parts(*nodes[index].object);
    Finish(parts);
    return nodes[index].end;
}

Canvas* UiLayout::RootCanvasOf(const RectTransform& rect) {
    Canvas* root = nullptr;
    for (const Transform* t = &rect.transform(); t; t = t->parent())
        if (Canvas* canvas = ExactComponent<Canvas>(t->gameObject())) root = canvas;
    return root;
}

void UiLayout::RectChanged(Canvas* root) {
    if (root) root->RectChanged();
    else TreeChanged();  // under no canvas yet: whichever takes it in lays it out anyway
}

bool UiLayout::RefreshElementAlone(RectTransform& rect) {
    GameObject& object = rect.gameObject();
    if (ExactComponent<Canvas>(object)) return false;
    Transform* parentTransform = object.transform().parent();
    if (!parentTransform) return false;
    GameObject& parentObject = parentTransform->gameObject();
    auto* parent = ExactComponent<RectTransform>(parentObject);
    if (!parent || !parent->hasLayout()) return false;
    const Parts parentParts(parentObject);
    const bool alone = !parentParts.group;
    if (alone) LayoutObject(object, parent->frame(), Pass{});
    BehavioursBeingLaidOut().resize(parentParts.firstBehaviour);  // the parent's own hooks are not this pass's
    return alone;
}

bool UiLayout::RefreshElement(RectTransform& rect) {
    GameObject& object = rect.gameObject();
    if (Canvas* canvas = ExactComponent<Canvas>(object); canvas && canvas->isRootCanvas()) {
        canvas->Layout();
        return true;
    }
    Transform* parentTransform = object.transform().parent();
    if (!parentTransform) return false;
    GameObject& parentObject = parentTransform->gameObject();
    auto* parent = ExactComponent<RectTransform>(parentObject);
    if (!parent || !parent->hasLayout()) return false;  // the canvas places it at its next pass
    // Under a layout group a new or resized child moves its siblings too.
    const Parts parentParts(parentObject);
    if (parentParts.group) LayoutChildren(parentObject, parentParts.group, parent->frame(), Pass{});
    else LayoutObject(object, parent->frame(), Pass{});
    BehavioursBeingLaidOut().resize(parentParts.firstBehaviour);  // the parent's own hooks are not this pass's
    return true;
}

}  // namespace engine
