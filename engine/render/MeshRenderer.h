#pragma once
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer;
class Transform;

/// What gathering keeps of one enabled renderer from frame to frame, packed beside the
/// others' so a frame walks them in order: the shape's world matrix and bounding sphere
/// are rebuilt only when its transform's pose version moves on, and the renderer itself is
/// reached only for what is drawn. A horde's culled parts then cost a look at one number.
struct RendererDrawState {
    MeshRenderer* renderer = nullptr;
    const Transform* transform = nullptr;
    /// The transform's pose version `model` was built at; 0 (no version) until it is.
    uint64_t poseVersion = 0;
    glm::mat4 model{1.0f};
    glm::vec3 centre{0.0f};
    float radius = 0.0f;
    glm::mat4 meshMatrix{1.0f};
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    bool hasMeshPose = false;
    bool castShadows = true;

    /// The world matrix and bounds from the transform as it stands; `boundsRadius` is the
    /// shape's own, unscaled.
    void Rebuild(float boundsRadius);
};

/// Draws one of the built-in shapes at its object's transform. Plain data until the
/// renderer gathers it, so it works the same headless.
///
/// The material list is a list of slots, as game code swaps single slots (a hit flash).
/// The shapes have no sub-meshes, so the whole shape shows one slot: `drawnSlot`
/// (default 0). The other slots are kept and can be swapped in by changing it.
///
/// The shape may sit at a pose of its own within the object (`meshPosition`,
/// `meshRotation` in Euler degrees, `meshScale`), so a rig part that nothing moves on its
/// own is drawn by the part that carries it instead of being an object of its own.
class MeshRenderer : public Component {
public:
    static void Describe(SchemaBuilder<MeshRenderer> schema);
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    MeshRenderer() = default;
    ~MeshRenderer() override;

    PrimitiveMesh mesh() const { return _mesh; }
    void SetMesh(PrimitiveMesh mesh);

    using MaterialRef = std::shared_ptr<const Material>;
    const std::vector<MaterialRef>& materials() const { return _materials; }
    void SetMaterials(std::vector<MaterialRef> materials) { _materials = std::move(materials); }
    /// Grows the list with empty slots when `index` is past its end.
    void SetMaterial(int index, MaterialRef material);
    /// Slot 0, or null when the list is empty.
    MaterialRef material() const { return _materials.empty() ? nullptr : _materials[0]; }

    int drawnSlot() const { return _drawnSlot; }
    void SetDrawnSlot(int slot) { _drawnSlot = slot; }
    /// The material the shape is drawn with; the magenta placeholder when that slot is
    /// missing or empty (warned once per renderer).
    const Material& drawnMaterial() const;

    /// The shape's pose within its object; identity unless data or code set it.
    glm::vec3 meshPosition() const { return _meshPosition; }
    glm::quat meshRotation() const { return _meshRotation; }
    glm::vec3 meshScale() const { return _meshScale; }
    void SetMeshPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);
    /// Where the shape is drawn: the object's matrix, then the shape's own pose.
    glm::mat4 localToWorldMatrix() const;

    bool castShadows() const { return _castShadows; }
    void SetCastShadows(bool cast);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Every renderer that is enabled on an active object, in no particular order.
    static const std::vector<MeshRenderer*>& enabledRenderers();
    /// The same renderers' draw states, at the same positions; gathering rebuilds them.
    static std::vector<RendererDrawState>& drawStates();

private:
    void Unregister();
    void UpdateMeshMatrix();
    /// Its entry among the draw states while registered, else null.
    RendererDrawState* drawState();

    PrimitiveMesh _mesh = PrimitiveMesh::Cube;
    glm::vec3 _meshPosition{0.0f};
    glm::quat _meshRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _meshScale{1.0f};
    glm::mat4 _meshMatrix{1.0f};
    bool _hasMeshPose = false;  // most renderers draw at their object: no product to pay
    std::vector<MaterialRef> _materials;
    int _drawnSlot = 0;
    bool _castShadows = true;
    mutable bool _warnedMissingMaterial = false;
    int _registryIndex = -1;
};

}  // namespace engine
