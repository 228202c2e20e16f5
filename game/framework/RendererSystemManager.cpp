/*
 * Has the subclass fill the renderer list on Awake, then switches the listed renderers together,
 * skipping empty entries.
 */
#include "game/framework/RendererSystemManager.h"

#include "engine/render/MeshRenderer.h"

namespace Zanthe::AbstractSystem {

void RendererSystemManager::Awake() { OnRendererListAssign(); }

void RendererSystemManager::SetRenderersActiveness(bool value) {
    for (const auto& renderer : _renderers)
        if (renderer) renderer->SetEnabled(value);
}

}  // namespace Zanthe::AbstractSystem
