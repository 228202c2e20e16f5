#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTypeCache.h"

namespace engine {

namespace {

/// Sibling indices from the scene down, so that comparing keys compares hierarchy order
/// (the active scene's objects before the persistent ones, as finds see them).
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
    const Transform* t = &object.transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    const GameObject& root = t->gameObject();
    int rootIndex = 0;
    int sceneRank = 0;
    if (const Scene* scene = root.scene()) {
        const auto& roots = scene->roots();
        rootIndex = static_cast<int>(std::find(roots.begin(), roots.end(), &root) - roots.begin());
        sceneRank = scene->isPersistent() ? 1 : 0;
    }
    key.push_back(rootIndex);
    key.push_back(sceneRank);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void CanvasRegistry::Add(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) { std::erase(_canvases, canvas); }

std::vector<Canvas*> CanvasRegistry::RootsInDrawingOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> roots;
    for (Canvas* c : _canvases)
        if (!c->IsMarkedForDestroy() && !c->gameObject().IsMarkedForDestroy() && c->isRootCanvas())
            roots.push_back({c, HierarchyKey(c->gameObject())});
    std::stable_sort(roots.begin(), roots.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->isWorldSpace() != b.canvas->isWorldSpace()) return a.canvas->isWorldSpace();
        if (!a.canvas->isWorldSpace() && a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.key < b.key;
    });
    std::vector<Canvas*> ordered;
    ordered.reserve(roots.size());
    for (const Entry& e : roots) ordered.push_back(e.canvas);
    return ordered;
}

void CanvasRegistry::LayoutAll(std::vector<UiElement>* elements) {
    if (elements) elements->clear();
    for (Canvas* canvas : RootsInDrawingOrder()) canvas->Layout(elements);
}

GameObject* CanvasRegistry::HitTest(const std::vector<UiElement>& elements, glm::vec2 pixels) {
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        if (!it->visible || !it->raycastable || !it->rect->ContainsScreenPoint(pixels)) continue;
        for (const auto& c : it->object->components()) {
            if (!(UiTypeCache::TraitsOf(*c) & UiTypeCache::kBehaviour)) continue;
            const auto* ui = static_cast<const UiBehaviour*>(c.get());
            if (ui->enabled() && !ui->IsMarkedForDestroy() && ui->IsRaycastTarget()) return it->object;
        }
    }
    return nullptr;
}

}  // namespace engine
