#pragma once
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/PrimitiveMeshes.h"

namespace engine {

/// One drawn copy of a shape: what the GPU reads per instance.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;  // rgb; w unused
};

/// A camera-facing square of `size` world units centred on `position` (world space).
struct ParticleInstance {
    glm::vec3 position;
    float size;
    glm::vec4 color;
};

/// Everything one frame draws, gathered on the CPU: copies of a shape share a batch
/// whatever their material, so the draw calls depend on the shapes in view, not on the
/// number of objects.
struct DrawList {
    bool hasCamera = false;
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 cameraPosition{0.0f};
    glm::vec3 cameraRight{1.0f, 0.0f, 0.0f};
    glm::vec3 cameraUp{0.0f, 1.0f, 0.0f};

    /// Without a light every surface shows its flat colour (ambient white, no sun).
    bool hasLight = false;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
    glm::vec3 lightColor{0.0f};                    // colour times intensity
    glm::vec3 ambientColor{1.0f};
    bool shadows = false;
    float shadowStrength = 0.0f;
    /// World to the shadow map's clip space (depth -1..1).
    glm::mat4 shadowViewProjection{1.0f};

    /// By shape. Transparent copies are sorted far to near within their shape.
    std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> opaque;
    std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> transparent;
    /// What the shadow map draws: every caster near enough to throw a shadow into view,
    /// including those outside the camera's view.
    std::array<std::vector<MeshInstance>, kPrimitiveMeshCount> casters;
    std::vector<ParticleInstance> particles;

    int renderersGathered = 0;
    int renderersCulled = 0;
    /// Renderers whose world matrix and bounds were built again: new or moved since.
    int renderersRebuilt = 0;

    /// Empties the lists but keeps their memory for the next frame.
    void Clear();
    int instanceCount() const;
};

/// Gathers the enabled renderers, the light and the particles of the loaded scenes as
/// seen by Camera::main() on a screen of `aspect` (width / height). Needs no GL.
/// `shadowMapSize` (texels) snaps the shadow view to whole texels so shadows do not
/// shimmer as the camera moves.
void BuildDrawList(DrawList& out, float aspect, int shadowMapSize = 2048);

}  // namespace engine
