#include "engine/render/MeshRenderer.h"

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
}  // namespace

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
    if (static_cast<size_t>(index) >= _materials.size()) _materials.resize(index + 1);
    _materials[index] = std::move(material);
}

const Material& MeshRenderer::drawnMaterial() const {
    if (_drawnSlot >= 0 && static_cast<size_t>(_drawnSlot) < _materials.size() && _materials[_drawnSlot])
        return *_materials[_drawnSlot];
    if (!_warnedMissingMaterial) {
        _warnedMissingMaterial = true;
        Log::Warning("MeshRenderer on '" + gameObject().name() + "': no material in slot " + std::to_string(_drawnSlot) +
                     " (" + std::to_string(_materials.size()) + " slots); drawing it magenta");
    }
    return *Material::Placeholder();
}

void MeshRenderer::OnEnable() {
    // Registered while enabled and active, so gathering never walks the scene.
    auto& all = Registry();
    _registryIndex = static_cast<int>(all.size());
    all.push_back(this);
}

MeshRenderer::~MeshRenderer() { Unregister(); }

void MeshRenderer::OnDisable() { Unregister(); }

void MeshRenderer::Unregister() {
    auto& all = Registry();
    if (_registryIndex < 0) return;
    MeshRenderer* last = all.back();
    all[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    all.pop_back();
    _registryIndex = -1;
}

const std::vector<MeshRenderer*>& MeshRenderer::enabledRenderers() { return Registry(); }

}  // namespace engine
