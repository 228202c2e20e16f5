/*
 * Ties the drawing types to the schema: one function passes each type with its string name to the
 * asset, component or record template, and ParticleSystem follows the two particle records.
 */
#include "engine/render/RenderComponents.h"

#include "engine/data/Schema.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RegisterRenderComponents() {
    RegisterAsset<Material>("Material");
    RegisterComponent<MeshRenderer>("MeshRenderer");
    RegisterComponent<Light>("Light");
    RegisterComponent<Camera>("Camera");
    RegisterRecord<ParticleBurst>("ParticleBurst");
    RegisterRecord<ParticleColorOverLifetime>("ParticleColorOverLifetime");
    RegisterComponent<ParticleSystem>("ParticleSystem");
}

}  // namespace engine
