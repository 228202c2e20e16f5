#include "engine/ui/RectTransform.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void RectTransform::OnEnable() {
    UiLayout::TreeChanged();
    Refresh();
}
void RectTransform::OnDisable() { UiLayout::TreeChanged(); }
void RectTransform::OnDestroy() { UiLayout::TreeChanged(); }

void RectTransform::SetAnchorMin(glm::vec2 v) {
    _anchorMin = v;
    Refresh();
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
    _anchorMax = v;
    Refresh();
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    Refresh();
}
void RectTransform::SetPivot(glm::vec2 v) {
    _pivot = v;
    Refresh();
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    _anchoredPosition = v;
    // The value set here wins over whatever moved the Transform since the last layout.
    _writtenLocal = glm::vec2(transform().localPosition());
    Refresh();
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
    _sizeDelta = v;
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(glm::vec2 size) {
    glm::vec2 span{0.0f};
    if (Transform* p = transform().parent())
        if (auto* parent = p->gameObject().GetComponent<RectTransform>()) span = (_anchorMax - _anchorMin) * parent->rect().size();
    SetSizeDelta(size - span);
}

void RectTransform::ApplyLayout(const UiFrame& parent) {
    const UiRect& pr = parent.local;
    const glm::vec2 aMin = pr.PointAt(_anchorMin);
    const glm::vec2 aMax = pr.PointAt(_anchorMax);
    const glm::vec2 size = (aMax - aMin) + _sizeDelta;
    const glm::vec2 anchorRef = aMin + _pivot * (aMax - aMin);

    const glm::vec3 local = transform().localPosition();
    const glm::vec2 local2(local);
    if (_adoptTransform || (_wroteTransform && local2 != _writtenLocal)) _anchoredPosition = local2 - anchorRef;
    _adoptTransform = false;

    const glm::vec2 pivotLocal = anchorRef + _anchoredPosition;
    // Writing only on change keeps the pose version still for systems that sync what moved.
    if (local2 != pivotLocal) transform().SetLocalPosition({pivotLocal, local.z});
    _writtenLocal = pivotLocal;
    _wroteTransform = true;

    const glm::vec3 scale = transform().localScale();
    _frame.local = {-_pivot * size, (glm::vec2(1.0f) - _pivot) * size};
    _frame.origin = parent.ToScreen(pivotLocal);
    _frame.scale = parent.scale * glm::vec2(scale);
    _laidOut = true;
}

void RectTransform::Refresh() {
    Canvas* root = UiLayout::RootCanvasOf(*this);
    const bool active = gameObject().activeInHierarchy();
    // Laid out on its own now, as part of its canvas's kept pass: that pass stays current.
    if (active && root && root->RefreshKept(*this)) return;
    UiLayout::RectChanged(root);
    if (!active) return;
    if (UiLayout::RefreshElement(*this) || _wroteTransform) return;
    // Not under a canvas yet (a pooled picture, say): where its Transform is now counts
    // as the rect's own place, so moving it before the first layout is taken over then.
    _writtenLocal = glm::vec2(transform().localPosition());
    _wroteTransform = true;
}

namespace {

void CheckUnit(float value, LoadContext& ctx, const std::string& pointer) {
    if (value < 0.0f || value > 1.0f) ctx.Error(pointer, "must lie in 0..1, found " + std::to_string(value));
}

}  // namespace

void RectTransform::Describe(SchemaBuilder<RectTransform> schema) {
    schema.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Check([](const RectTransform& r, LoadContext& ctx, const std::string& p) {
            for (int i = 0; i < 2; ++i) {
                CheckUnit(r._anchorMin[i], ctx, p + "/anchorMin/" + std::to_string(i));
                CheckUnit(r._anchorMax[i], ctx, p + "/anchorMax/" + std::to_string(i));
                if (r._anchorMin[i] > r._anchorMax[i]) ctx.Error(p + "/anchorMax", "lies below anchorMin");
            }
        });
}

}  // namespace engine
