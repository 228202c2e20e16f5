#pragma once
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"

namespace engine {

/// Position, rotation and scale of a game object within its parent. The world is
/// left-handed like the editor it was authored in: +X right, +Y up, +Z forward;
/// Euler angles are degrees, applied Z, then X, then Y.
class alignas(64) Transform final : public Component {
public:
    Transform* parent() const { return _parent; }
    /// Moves the object under `parent` (null: a root of its scene). With
    /// worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;

    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    /// A descendant by a slash-separated path of names ("Body/Head"), or null.
    Transform* Find(std::string_view path) const;

    glm::vec3 localPosition() const { return _localPosition; }
    glm::quat localRotation() const { return _localRotation; }
    glm::vec3 localScale() const { return _localScale; }
    glm::vec3 localEulerAngles() const { return QuatToEuler(_localRotation); }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

    glm::vec3 position() const {
        if (_worldDirty) UpdateWorld();
        return _worldPosition;
    }
    glm::quat rotation() const {
        if (_worldDirty) UpdateWorld();
        return _worldRotation;
    }
    /// World scale, ignoring any shear from rotated non-uniform parents.
    glm::vec3 lossyScale() const {
        if (_worldDirty) UpdateWorld();
        return _worldScale;
    }
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    /// Turns so that forward points at `worldPoint`.
    void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

    /// Changes whenever the world pose of this transform may have changed (itself or
    /// an ancestor moved), so systems can sync only what moved. Reading it brings the
    /// world pose up to date, so the next move is sure to change it again.
    uint64_t poseVersion() const {
        if (_worldDirty) UpdateWorld();
        return _poseVersion;
    }
    /// Counts pose writes to any transform: unchanged means nothing moved anywhere.
    static uint64_t poseWrites() { return _poseWrites; }

    /// The matrix of translation times rotation times scale.
    static glm::mat4 Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& q);

private:
    friend class GameObject;
    friend class SceneManager;
    Transform() = default;

    void MarkWorldDirty();
    void UpdateWorld() const;
    void UpdateMatrix() const;
    /// The world-to-local point from position, rotation and scale; false where only the
    /// full inverse matrix is exact.
    bool InverseByParts(const glm::vec3& p, glm::vec3& local) const;

    // Laid out by cache line behind the component's own fields. What nearly every read
    // asks (is it dirty, where is it) shares the first line; rotation, version, parent,
    // scale and local position the second; the rest of the local pose and the children
    // the third; the matrix, read only for drawing, the last (reads touch one or two).
    mutable bool _worldDirty = true;
    mutable bool _matrixDirty = true;
    mutable bool _worldShear = false;
    // Every child is dirty already: a move of this node need not visit them, which keeps
    // a horde's repeated root moves from touching each rig's parts.
    mutable bool _childrenDirty = false;
    mutable glm::vec3 _worldPosition{0.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    uint64_t _poseVersion = 1;
    Transform* _parent = nullptr;
    mutable glm::vec3 _worldScale{1.0f};
    glm::vec3 _localPosition{0.0f};
    alignas(64) glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    std::vector<Transform*> _children;
    alignas(64) mutable glm::mat4 _worldMatrix{1.0f};
    static inline uint64_t _poseWrites = 0;
};

}  // namespace engine
