#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiObjectPath.h"
#include "engine/ui/UiProjection.h"
#include "engine/ui/WorldCanvasFollower.h"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (ExactComponent<Canvas>(t->gameObject())) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (_scaleMode == ScaleMode::ConstantPixelSize) return _constantScaleFactor > 0.0f ? _constantScaleFactor : 1.0f;
    const glm::vec2 reference = glm::max(_referenceResolution, glm::vec2(1.0f));
    // Blending in log space keeps the scale symmetric: twice as wide and half as tall
    // at a match of 0.5 leaves it at 1.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / reference.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / reference.y);
    const float match = glm::clamp(_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Layout(std::vector<UiElement>* collect, std::vector<const Transform*>* read) {
    RectTransform* rect = rectTransform();
    if (!rect) return;
    const float scale = scaleFactor();
    const glm::vec2 pivot = rect->pivot();
    UiFrame frame;
    frame.scale = glm::vec2(scale);

    if (!isWorldSpace()) {
        const glm::vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
        const glm::vec2 size = screen / scale;
        frame.local = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
        frame.origin = pivot * screen;
        rect->_sizeDelta = size;

        // The root Transform carries the pixel mapping, so every element's Transform
        // position comes out in screen pixels.
        Transform& t = transform();
        const glm::vec3 position(frame.origin, 0.0f);
        if (t.position() != position) t.SetPosition(position);
        glm::vec3 parentScale = t.parent() ? t.parent()->lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] == 0.0f) parentScale[i] = 1.0f;
        const glm::vec3 localScale = glm::vec3(scale) / parentScale;
        if (t.localScale() != localScale) t.SetLocalScale(localScale);
        _onScreen = true;
    } else {
        WorldOrigin(frame.origin, _onScreen, _missingCamera);
        const glm::vec2 size = rect->sizeDelta();
        frame.local = {-pivot * size, (glm::vec2(1.0f) - pivot) * size};
    }

    UiLayout::Pass pass;
    pass.collect = collect;
    pass.read = read;
    if (read) {
        _keptNodes.clear();
        pass.nodes = &_keptNodes;
    }
    pass.canvas = this;
    pass.visible = enabled() && _onScreen;
    pass.raycastable = !isWorldSpace();
    UiLayout::LayoutRoot(gameObject(), *rect, frame, pass);
}

bool Canvas::WorldOrigin(glm::vec2& origin, bool& onScreen, bool& missingCamera) const {
    glm::vec3 anchor = transform().position();
    bool hasAnchor = true;
    if (auto* follower = ExactComponent<WorldCanvasFollower>(gameObject()); follower && follower->enabled())
        hasAnchor = follower->AnchorPoint(anchor);
    glm::vec3 screen{0.0f};
    const bool projected = hasAnchor && ProjectToScreen(anchor, screen);
    missingCamera = hasAnchor && !projected;
    onScreen = projected && screen.z > 0.0f;
    origin = glm::vec2(screen);
    return onScreen;
}

Canvas::Stamp Canvas::StampNow() const {
    Stamp stamp;
    stamp.tree = UiLayout::treeVersion();
    stamp.rects = _rectVersion;
    if (const SceneManager* scenes = SceneManager::TryInstance()) stamp.structure = scenes->structureVersion();
    stamp.screenWidth = Screen::width();
    stamp.screenHeight = Screen::height();
    if (isWorldSpace())
        if (const Camera* camera = Camera::main()) {
            stamp.camera = camera;
            stamp.fieldOfView = camera->fieldOfView();
        }
    return stamp;
}

void Canvas::LayoutKept() {
    _kept.clear();
    _keptReads.clear();
    _laying = true;
    Layout(&_kept, &_keptReads);
    _laying = false;
    if (isWorldSpace()) {
        // Placed from outside its tree: what it follows and the camera it is seen through.
        if (auto* follower = ExactComponent<WorldCanvasFollower>(gameObject()); follower && follower->enabled())
            if (const Transform* anchor = follower->AnchorTransform()) _keptReads.push_back(anchor);
        if (const Camera* camera = Camera::main()) _keptReads.push_back(&camera->transform());
    }
    // Taken after the pass: what the pass itself wrote is part of what it found.
    _keptVersions.resize(_keptReads.size());
    for (size_t i = 0; i < _keptReads.size(); ++i) _keptVersions[i] = _keptReads[i]->poseVersion();
    _keptLocalPositions.resize(_keptNodes.size());
    _keptLocalScales.resize(_keptNodes.size());
    for (size_t i = 0; i < _keptNodes.size(); ++i) {
        const Transform& t = _keptNodes[i].object->transform();
        _keptLocalPositions[i] = t.localPosition();
        _keptLocalScales[i] = t.localScale();
    }
    _keptOnScreen = _onScreen;
    _keptMissingCamera = _missingCamera;
    _keptPoseWrites = Transform::poseWrites();
    _keptStamp = StampNow();
    _keptValid = true;
}

bool Canvas::MoveKept() {
    if (!isWorldSpace() || !_keptValid || _keptNodes.empty() || !(StampNow() == _keptStamp)) return false;
    // Of its own transforms a pass reads only the local position and scale (the root's
    // world position is its anchor, read below); unchanged, every offset still holds.
    for (size_t i = 1; i < _keptNodes.size(); ++i) {
        const Transform& t = _keptNodes[i].object->transform();
        if (t.localPosition() != _keptLocalPositions[i] || t.localScale() != _keptLocalScales[i]) return false;
    }
    glm::vec2 origin;
    bool onScreen = false, missingCamera = false;
    WorldOrigin(origin, onScreen, missingCamera);
    // Coming into or out of view changes what is drawn: a pass of its own.
    if (onScreen != _keptOnScreen || missingCamera != _keptMissingCamera) return false;
    _onScreen = onScreen;
    _missingCamera = missingCamera;
    UiLayout::MoveRoot(_keptNodes, origin);
    for (size_t i = 0; i < _keptReads.size(); ++i) _keptVersions[i] = _keptReads[i]->poseVersion();
    _keptPoseWrites = Transform::poseWrites();
    _keptStamp = StampNow();
    return true;
}

bool Canvas::RefreshKept(RectTransform& rect) {
    // A world-space label is placed again from its kept offsets, which only a pass makes.
    // Set from a hook of this canvas's own pass, the kept nodes are half made: the pass
    // takes the change in, as it takes in whatever it writes itself.
    if (isWorldSpace() || _laying || !_keptValid || !(StampNow() == _keptStamp)) return false;
    const GameObject* object = &rect.gameObject();
    size_t at = 1;  // the root's own rect is the canvas's: a pass of its own
    while (at < _keptNodes.size() && _keptNodes[at].object != object) ++at;
    if (at >= _keptNodes.size() || !UiLayout::RefreshElementAlone(rect)) return false;
    // Its subtree was laid out anew, as the whole pass would have; what the rest of the pass
    // read is as it was, or still shows its own change.
    const size_t end = _keptNodes[at].end;
    for (size_t i = at; i < end; ++i) {
        _keptVersions[i] = _keptReads[i]->poseVersion();
        const Transform& t = _keptNodes[i].object->transform();
        _keptLocalPositions[i] = t.localPosition();
        _keptLocalScales[i] = t.localScale();
    }
    return true;
}

void Canvas::BringUpToDate() {
    if (!KeptIsCurrent() && !MoveKept()) LayoutKept();
}

bool Canvas::KeptIsCurrent() const {
    if (!_keptValid || !(StampNow() == _keptStamp)) return false;
    if (Transform::poseWrites() == _keptPoseWrites) return true;
    for (size_t i = 0; i < _keptReads.size(); ++i)
        if (_keptReads[i]->poseVersion() != _keptVersions[i]) return false;
    return true;
}

const std::vector<UiElement>& Canvas::CurrentElements() {
    BringUpToDate();
    return _kept;
}

void Canvas::ForceUpdateCanvases() {
    if (EventSystem* events = EventSystem::TryInstance()) events->UpdateLayout();
}

void Canvas::Awake() { EnsureRectTransform(); }

void Canvas::OnEnable() {
    if (EventSystem* events = EventSystem::TryInstance()) events->canvases().Add(this);
    if (isRootCanvas()) Layout();
}

void Canvas::OnDisable() {
    if (EventSystem* events = EventSystem::TryInstance()) events->canvases().Remove(this);
}

void Canvas::LateUpdate() {
    if (!isRootCanvas()) return;
    BringUpToDate();
    // Said from the frame, not from OnEnable: a scene's camera may wake after its labels.
    if (_missingCamera && !_warnedNoCamera) {
        _warnedNoCamera = true;
        Log::Warning("world-space canvas '" + UiObjectPath(gameObject()) + "': no main camera to place it with; it is not drawn");
    }
}

void Canvas::Describe(SchemaBuilder<Canvas> schema) {
    schema.Field("renderMode", &Canvas::_renderMode)
        .Field("sortingOrder", &Canvas::_sortingOrder)
        .Field("uiScaleMode", &Canvas::_scaleMode)
        .Field("referenceResolution", &Canvas::_referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::_constantScaleFactor)
        .Check([](const Canvas& c, LoadContext& ctx, const std::string& p) {
            if (c._matchWidthOrHeight < 0.0f || c._matchWidthOrHeight > 1.0f)
                ctx.Error(p + "/matchWidthOrHeight", "must lie in 0..1, found " + std::to_string(c._matchWidthOrHeight));
            if (c._referenceResolution.x <= 0.0f || c._referenceResolution.y <= 0.0f)
                ctx.Error(p + "/referenceResolution", "must be positive");
            if (c._constantScaleFactor <= 0.0f) ctx.Error(p + "/scaleFactor", "must be positive");
        });
}

}  // namespace engine
