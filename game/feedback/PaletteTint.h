#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/core/GameSettings.h"
#include "game/feedback/Palette.h"

namespace engine {
struct Material;
}

/// Recolours what its object shows (an image, a mesh's materials, a particle system's
/// start colour) to the player's colour-blind palette, and back to the authored colours
/// under the normal palette. Follows a palette change made while it is shown.
class PaletteTint : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<PaletteTint> schema);

    PaletteRole Role() const { return _role; }
    void SetRole(PaletteRole role) { _role = role; }
    /// Recolours now for the current palette.
    void Apply();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    PaletteRole _role = PaletteRole::HealZone;
    ColourPalette _applied = ColourPalette::Normal;
    bool _captured = false;
    glm::vec4 _imageColour{1.0f};
    glm::vec4 _particleColour{1.0f};
    std::vector<std::shared_ptr<const engine::Material>> _materials;
};
