#include "engine/render/RenderComponents.h"

#include "engine/data/Schema.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void RegisterRenderComponents() {
    RegisterAsset<Material>("Material");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<Light>("Light");
}

}  // namespace engine
