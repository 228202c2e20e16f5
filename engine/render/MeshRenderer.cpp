/*
 * Keeps the enabled mesh renderers in two parallel lists, one of pointers and one of packed draw
 * states, and reads renderers and materials from data. A renderer joins both lists in OnEnable and
 * leaves both on disable or destruction, and its index names the same position in each. Setters
 * for shape, shadows and pose write the renderer's own field first, then copy it into the draw
 * state if there is one. Materials are not copied there, so they are looked up through the
 * renderer when needed.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/Schema.h"
#include "engine/render/MaterialSlot.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Must stay the same length and order as drawStates(), since one index serves both.
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}

// Compares squared column lengths, so only one square root is taken. Axis scales of 1, 2 and 3
// give 3.
float MaxAxisScale(const glm::mat4& m) {
    const float sx = glm::dot(glm::vec3(m[0]), glm::vec3(m[0]));
    const float sy = glm::dot(glm::vec3(m[1]), glm::vec3(m[1]));
    const float sz = glm::dot(glm::vec3(m[2]), glm::vec3(m[2]));
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}
}  // namespace

void RendererDrawState::Rebuild(float boundsRadius) {
    const glm::mat4& object = transform->localToWorldMatrix();
    model = hasMeshPose ? object * meshMatrix : object;
    // The translation column is where the shape's own origin lands, and the built-in shapes
    // measure their bounds radius from that origin.
    centre = glm::vec3(model[3]);
    // One radius has to serve all directions, so the longest axis sets it: 0.5 under a scale of
    // (1, 2, 3) becomes 1.5.
    radius = boundsRadius * MaxAxisScale(model);
    poseVersion = transform->poseVersion();
}

std::vector<RendererDrawState>& MeshRenderer::drawStates() {
    static std::vector<RendererDrawState> states;
    return states;
}

// Points into a vector that grows and shrinks as renderers come and go, so use it at once and
// don't keep it across an enable or disable.
RendererDrawState* MeshRenderer::drawState() { return _registryIndex < 0 ? nullptr : &drawStates()[_registryIndex]; }

void MeshRenderer::SetMesh(PrimitiveMesh mesh) {
    _mesh = mesh;
    if (RendererDrawState* state = drawState()) {
        state->mesh = mesh;
        state->poseVersion = 0;  // the bounds are the shape's
    }
}

void MeshRenderer::SetCastShadows(bool cast) {
    _castShadows = cast;
    if (RendererDrawState* state = drawState()) state->castShadows = cast;
}

const std::shared_ptr<const Material>& Material::Placeholder() {
    static const std::shared_ptr<const Material> placeholder = [] {
        auto m = std::make_shared<Material>();
        m->color = {1.0f, 0.0f, 1.0f, 1.0f};
        return std::shared_ptr<const Material>(std::move(m));
    }();
    return placeholder;
}

void MeshRenderer::SetMaterial(int index, MaterialRef material) {
    if (index < 0) {
        Log::Error("MeshRenderer on '" + gameObject().name() + "': SetMaterial with negative slot " + std::to_string(index));
        return;
    }
    // Setting slot 3 of a one-entry list leaves four slots, with 1 and 2 empty.
    if (static_cast<size_t>(index) >= _materials.size()) _materials.resize(index + 1);
    _materials[index] = std::move(material);
}

const Material& MeshRenderer::drawnMaterial() const {
    if (_drawnSlot >= 0 && static_cast<size_t>(_drawnSlot) < _materials.size() && _materials[_drawnSlot])
        return *_materials[_drawnSlot];
    // The flag is never cleared, so a slot that goes missing again later is drawn magenta without
    // another warning.
    if (!_warnedMissingMaterial) {
        _warnedMissingMaterial = true;
        Log::Warning("MeshRenderer on '" + gameObject().name() + "': no material in slot " + std::to_string(_drawnSlot) +
                     " (" + std::to_string(_materials.size()) + " slots); drawing it magenta");
    }
    return *Material::Placeholder();
}

void MeshRenderer::SetMeshPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    _meshPosition = position;
    _meshRotation = glm::normalize(rotation);
    _meshScale = scale;
    UpdateMeshMatrix();
}

void MeshRenderer::UpdateMeshMatrix() {
    // Applied right to left: the shape is scaled along its own axes, then turned, then moved.
    _meshMatrix = glm::translate(glm::mat4(1.0f), _meshPosition) * glm::mat4_cast(_meshRotation) *
                  glm::scale(glm::mat4(1.0f), _meshScale);
    // An exact comparison: only a true identity skips the extra matrix product.
    _hasMeshPose = _meshMatrix != glm::mat4(1.0f);
    // Before OnEnable there is no state to update; OnEnable copies these fields when it makes one.
    if (RendererDrawState* state = drawState()) {
        state->meshMatrix = _meshMatrix;
        state->hasMeshPose = _hasMeshPose;
        state->poseVersion = 0;
    }
}

glm::mat4 MeshRenderer::localToWorldMatrix() const {
    const glm::mat4& object = transform().localToWorldMatrix();
    return _hasMeshPose ? object * _meshMatrix : object;
}

// Data writes the pose fields one by one; the matrix is built once they are all in.
void MeshRenderer::Awake() { UpdateMeshMatrix(); }

void MeshRenderer::OnEnable() {
    // Registered while enabled and active, so gathering never walks the scene.
    auto& all = Registry();
    // Taken before the push, so it equals the position this renderer is about to get.
    _registryIndex = static_cast<int>(all.size());
    all.push_back(this);
    RendererDrawState state;
    state.renderer = this;
    state.transform = &transform();
    state.meshMatrix = _meshMatrix;
    state.mesh = _mesh;
    state.hasMeshPose = _hasMeshPose;
    state.castShadows = _castShadows;
    // The pose version is still 0 here, which marks the matrix and bounds as not yet built.
    drawStates().push_back(state);
}

MeshRenderer::~MeshRenderer() { Unregister(); }

void MeshRenderer::OnDisable() { Unregister(); }

// Removes in constant time by moving the last entry into the gap: with four renderers, removing
// index 1 puts the one from index 3 there. This is why the lists have no lasting order.
void MeshRenderer::Unregister() {
    auto& all = Registry();
    // Destruction after a disable gets here a second time, and the index of -1 makes that
    // harmless.
    if (_registryIndex < 0) return;
    auto& states = drawStates();
    MeshRenderer* last = all.back();
    all[_registryIndex] = last;
    states[_registryIndex] = states.back();
    last->_registryIndex = _registryIndex;
    all.pop_back();
    states.pop_back();
    // Comes last because this renderer may itself be the last entry, in which case the line that
    // re-indexes the moved one has just written to it.
    _registryIndex = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Registry(); }

/// A slot is a material asset path, a material written inline, or null (an empty slot,
/// drawn as the placeholder if it is the one shown).
bool ReadMaterialSlot(const nlohmann::json& j, MeshRenderer::MaterialRef& out, LoadContext& ctx, const std::string& p) {
    if (j.is_object()) {
        const TypeSchema* schema = ComponentRegistry::Instance().FindByType(typeid(Material));
        auto material = std::make_shared<Material>();
        if (!schema->ReadAll(material.get(), j, ctx, p, {"type"})) return false;
        // Assigned only after a full read, so a failed inline material leaves the caller's slot as
        // it was.
        out = std::move(material);
        return true;
    }
    if (!j.is_null() && !j.is_string()) return ctx.TypeError(p, "a material asset path, a material object or null", j);
    return FieldIO<MeshRenderer::MaterialRef>::Read(j, out, ctx, p);
}

// Values go straight into the fields, past the setters; Awake then builds the mesh matrix from
// them.
void MeshRenderer::Describe(SchemaBuilder<MeshRenderer> schema) {
    schema
        .Custom("mesh",
                [](MeshRenderer& r, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    if (!j.is_string()) return ctx.TypeError(p, "a mesh name", j);
                    const std::string name = j.get<std::string>();
                    if (PrimitiveMeshes::Parse(name, r._mesh)) return true;
                    return ctx.Error(p, "unknown mesh \"" + name + "\" (one of: " + std::string(PrimitiveMeshes::NameList()) + ")");
                })
        .Custom("materials",
                [](MeshRenderer& r, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    if (!j.is_array()) return ctx.TypeError(p, "a list of materials", j);
                    // Sized with nulls first, so a slot that fails to read keeps its place and the
                    // later ones keep their numbers.
                    r._materials.assign(j.size(), nullptr);
                    bool ok = true;
                    // The &= does not short-circuit, so slots after a bad one are still read and
                    // report their own errors.
                    for (size_t i = 0; i < j.size(); ++i) ok &= ReadMaterialSlot(j[i], r._materials[i], ctx, p + "/" + std::to_string(i));
                    return ok;
                })
        .Field("meshPosition", &MeshRenderer::_meshPosition)
        .Field("meshRotation", &MeshRenderer::_meshRotation)
        .Field("meshScale", &MeshRenderer::_meshScale)
        .Field("drawnSlot", &MeshRenderer::_drawnSlot)
        .Field("castShadows", &MeshRenderer::_castShadows)
        .Check([](const MeshRenderer& r, LoadContext& ctx, const std::string& p) {
            // A negative slot is an error, but one past the end only warns, as drawing falls back
            // to the placeholder. An empty list with the default slot 0 warns too.
            if (r._drawnSlot < 0) ctx.Error(p + "/drawnSlot", "must not be negative");
            else if (static_cast<size_t>(r._drawnSlot) >= r._materials.size())
                ctx.Warning(p + "/drawnSlot", "names slot " + std::to_string(r._drawnSlot) + " of " +
                                                  std::to_string(r._materials.size()) + " materials; it draws magenta");
        });
}

}  // namespace engine
