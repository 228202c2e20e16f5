#pragma once
#include <memory>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
struct Material;
}  // namespace engine

/// Flashes the body material (slot 1 of three) when the zombie is hit.
class ZombieRenderer : public engine::Component {
public:
    using MaterialRef = std::shared_ptr<const engine::Material>;

    /// The body's slots become (_mat0, target, _mat2).
    void SetMaterial(MaterialRef target);
    /// The hit material now, the normal one after `delay` seconds of real time.
    void DelayMaterial(float delay);
    /// The hit material in the player's colour palette (the authored one under the normal palette).
    MaterialRef FlashMaterial();

    void Awake() override;

    static void Describe(engine::SchemaBuilder<ZombieRenderer> schema);

private:
    engine::Ref<engine::MeshRenderer> _renderer;
    MaterialRef _normalMaterial;
    MaterialRef _hitMaterial;
    MaterialRef _mat0;
    MaterialRef _mat2;
    MaterialRef _paletteFlash;  // the hit material recoloured for _paletteFlashFor
    int _paletteFlashFor = -1;
};
