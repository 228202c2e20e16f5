#include "engine/ui/CanvasRegistry.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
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
    UiLayout::TreeChanged();
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void CanvasRegistry::Remove(Canvas* canvas) {
    UiLayout::TreeChanged();
    std::erase(_canvases, canvas);
}

namespace {

bool IsLiveRoot(const Canvas& c) {
    return !c.IsMarkedForDestroy() && !c.gameObject().IsMarkedForDestroy() && c.isRootCanvas();
}

}  // namespace

std::vector<Canvas*> CanvasRegistry::WorldRoots() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : _canvases)
        if (c->isWorldSpace() && IsLiveRoot(*c)) roots.push_back(c);
    return roots;
}

std::vector<Canvas*> CanvasRegistry::ScreenRootsInDrawingOrder() const {
    // The drawing order without its world-space part: the sort is stable and its order total,
    // so sorting the screen-space ones alone gives the same sequence. Asked on every touch move.
    std::vector<Canvas*> roots = RootsInDrawingOrder();
    std::erase_if(roots, [](const Canvas* c) { return c->isWorldSpace(); });
    return roots;
}

std::vector<Canvas*> CanvasRegistry::SortRoots() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> roots;
    for (Canvas* c : _canvases)
        if (IsLiveRoot(*c)) roots.push_back({c, HierarchyKey(c->gameObject())});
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

std::vector<Canvas*> CanvasRegistry::RootsInDrawingOrder() const {
    // The order depends on the set of canvases, their modes and sorting orders (each change
    // moves the tree version) and where they sit in the hierarchy (the scene's structure).
    const uint64_t tree = UiLayout::treeVersion();
    const SceneManager* scenes = SceneManager::TryInstance();
    const uint64_t structure = scenes ? scenes->structureVersion() : 0;
    if (!_orderKnown || tree != _orderTree || structure != _orderStructure) {
        _order = SortRoots();
        _orderKnown = true;
        _orderTree = tree;
        _orderStructure = structure;
    }
    return _order;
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
