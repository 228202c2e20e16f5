#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    const std::vector<GameObject*>* roots = nullptr;
    if (_parent) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    if (Scene* s = gameObject()._scene) roots = &s->_roots;
    if (!roots) return 0;
    auto it = std::find(roots->begin(), roots->end(), &gameObject());
    return static_cast<int>(it - roots->begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        int clamped = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (_parent) move(_parent->_children, this);
    else if (Scene* s = gameObject()._scene) move(s->_roots, &gameObject());
    if (auto* sm = SceneManager::TryInstance()) sm->OnStructureChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->gameObject().name() == part) { next = child; break; }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == _parent) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("cannot parent '" + gameObject().name() + "' under its own descendant '" +
                   newParent->gameObject().name() + "'");
        return;
    }
    glm::vec3 worldPos = position();
    glm::quat worldRot = rotation();
    glm::vec3 worldScale = lossyScale();

    GameObject& self = gameObject();
    Scene* oldScene = self.scene();
    if (_parent) {
        std::erase(_parent->_children, this);
    } else if (self._scene) {
        std::erase(self._scene->_roots, &self);
    }
    _parent = newParent;
    self._scene = nullptr;
    if (newParent) {
        newParent->_children.push_back(this);
    } else if (oldScene) {
        self._scene = oldScene;  // unparenting keeps the object in its scene, as a root
        oldScene->_roots.push_back(&self);
    }

    if (worldPositionStays) {
        if (_parent) {
            glm::quat parentRot = _parent->rotation();
            glm::vec3 parentScale = _parent->lossyScale();
            _localPosition = _parent->InverseTransformPoint(worldPos);
            _localRotation = glm::inverse(parentRot) * worldRot;
            _localScale = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
        } else {
            _localPosition = worldPos;
            _localRotation = worldRot;
            _localScale = worldScale;
        }
    }
    MarkWorldDirty();
    if (auto* sm = SceneManager::TryInstance()) {
        sm->OnStructureChanged();
        sm->RefreshActive(self);
    }
}

// A write of the pose it already has changes nothing: no new pose version, so the
// physics does not teleport and wake a body that stands still, and the rig below keeps
// its cached world poses. Agents and bodies rewrite most of a horde every step.
void Transform::SetLocalPosition(const glm::vec3& p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    const glm::quat normalized = glm::normalize(q);
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkWorldDirty();
}

const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateMatrix();
    return _worldMatrix;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

bool Transform::InverseByParts(const glm::vec3& p, glm::vec3& local) const {
    UpdateWorld();
    // Undoing translation, rotation and scale one by one equals the inverse matrix only
    // while nothing above shears this node and no axis is squashed to nothing.
    if (_worldShear || _worldScale.x == 0.0f || _worldScale.y == 0.0f || _worldScale.z == 0.0f) return false;
    local = (glm::conjugate(_worldRotation) * (p - _worldPosition)) / _worldScale;
    return true;
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    // Both locals from the parent as it stands, then one mark of the subtree, not two.
    const glm::vec3 localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    const glm::quat localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
    if (localPosition == _localPosition && localRotation == _localRotation) return;
    _localPosition = localPosition;
    _localRotation = localRotation;
    MarkWorldDirty();
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    // Agents and rigs write child positions every frame: a 4x4 inverse each time was
    // a measurable share of a horde's frame.
    glm::vec3 local;
    if (InverseByParts(p, local)) return local;
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPoint - position();
    if (glm::dot(dir, dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::MarkWorldDirty() {
    ++_poseWrites;
    // A dirty node's descendants are dirty already (marking always runs to the leaves),
    // so the walk stops there. Its version moved on when it was marked, and nobody has
    // read it since (reading the version cleans the node), so it need not move again.
    if (_worldDirty) return;
    ++_poseVersion;
    _worldDirty = true;
    if (_childrenDirty) return;
    for (Transform* child : _children) child->MarkWorldDirty();
    _childrenDirty = true;
}

void Transform::UpdateWorld() const {
    if (!_worldDirty) return;
    // Position, rotation and scale compose without the 4x4 matrix while nothing above
    // shears this node; the matrix waits until someone asks for it. Agents and rigs
    // move thousands of objects a frame and mostly read positions back.
    _matrixDirty = true;
    if (_parent) {
        _parent->UpdateWorld();
        if (_parent->_childrenDirty) _parent->_childrenDirty = false;  // a horde's shared parent stays unwritten
        const glm::vec3& ps = _parent->_worldScale;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _worldScale = ps * _localScale;
        // A rotated child of a non-uniformly scaled parent is sheared in the world.
        const bool uniformParent = ps.x == ps.y && ps.y == ps.z;
        const bool unrotated = _localRotation == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
        _worldShear = _parent->_worldShear || (!uniformParent && !unrotated);
        if (_parent->_worldShear)
            _worldPosition = glm::vec3(_parent->localToWorldMatrix() * glm::vec4(_localPosition, 1.0f));
        else
            _worldPosition = _parent->_worldPosition + _parent->_worldRotation * (ps * _localPosition);
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
        _worldShear = false;
    }
    _worldDirty = false;
}

void Transform::UpdateMatrix() const {
    UpdateWorld();
    if (!_matrixDirty) return;
    if (_worldShear)
        _worldMatrix = _parent->localToWorldMatrix() * Compose(_localPosition, _localRotation, _localScale);
    else
        _worldMatrix = Compose(_worldPosition, _worldRotation, _worldScale);
    _matrixDirty = false;
}

glm::mat4 Transform::Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    // Written out, the product of translation, rotation and scale matrices is the rotation's
    // columns scaled, with the position beside them: the same numbers without two 4x4
    // products, which a horde pays for thousands of parts a frame.
    const glm::mat3 r = glm::mat3_cast(rotation);
    return glm::mat4(glm::vec4(r[0] * scale.x, 0.0f), glm::vec4(r[1] * scale.y, 0.0f), glm::vec4(r[2] * scale.z, 0.0f),
                     glm::vec4(position, 1.0f));
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
    // Inverse of Y * X * Z: read the angles off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];  // row 1, column 2
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0.0f ? deg + 360.0f : deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

}  // namespace engine
