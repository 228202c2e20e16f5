#pragma once
#include <array>

#include <glm/glm.hpp>

#include "engine/data/EnumNames.h"
#include "engine/render/Material.h"
#include "game/core/GameSettings.h"

/// What a recoloured thing is for; each colour-blind palette picks its colour by this.
enum class PaletteRole { HealthBar, HealZone, HealZoneGlow, HealMarker, PlaceMarker, HitFlash };

template <> struct engine::EnumNames<PaletteRole> {
    static constexpr std::array names{"HealthBar", "HealZone", "HealZoneGlow", "HealMarker", "PlaceMarker", "HitFlash"};
};

/// The colours of the colour-blind palettes. The normal palette is the designer's own
/// colour, handed in and handed back, so the game looks as authored unless the player
/// chose a palette.
class Palette {
public:
    /// `authored` under the normal palette; else the palette's colour with `authored`'s alpha.
    static glm::vec4 Colour(PaletteRole role, ColourPalette palette, const glm::vec4& authored);
    /// The same for the palette the player chose.
    static glm::vec4 Colour(PaletteRole role, const glm::vec4& authored) {
        return Colour(role, GameSettings::Current().Palette, authored);
    }
    /// A copy of `authored` in the palette's colour, its glow kept as bright in the new colour.
    static engine::Material Recolour(PaletteRole role, ColourPalette palette, const engine::Material& authored);
};
