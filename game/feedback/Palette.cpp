#include "game/feedback/Palette.h"

#include <algorithm>

namespace {

// Red-green deficiencies (deuteranopia, protanopia) tell blue from orange and light from
// dark, so the red of health turns blue; tritanopia confuses blue with green and yellow
// with violet, so it keeps a pinker red. Zombies are green everywhere, so no heal colour
// is near green.
struct Row {
    glm::vec3 deuteranopia, protanopia, tritanopia;
};

constexpr Row kRows[] = {
    /* HealthBar    */ {{0.15f, 0.55f, 1.0f}, {0.15f, 0.55f, 1.0f}, {0.95f, 0.25f, 0.35f}},
    /* HealZone     */ {{0.1f, 0.4f, 1.0f}, {0.1f, 0.4f, 1.0f}, {0.95f, 0.15f, 0.4f}},
    /* HealZoneGlow */ {{0.35f, 0.65f, 1.0f}, {0.35f, 0.65f, 1.0f}, {1.0f, 0.45f, 0.6f}},
    /* HealMarker   */ {{0.1f, 0.4f, 1.0f}, {0.1f, 0.4f, 1.0f}, {0.95f, 0.15f, 0.4f}},
    /* PlaceMarker  */ {{1.0f, 0.7f, 0.1f}, {1.0f, 0.8f, 0.2f}, {0.1f, 0.75f, 0.8f}},
    /* HitFlash     */ {{1.0f, 1.0f, 0.85f}, {1.0f, 1.0f, 0.85f}, {1.0f, 1.0f, 1.0f}},
};

}  // namespace

glm::vec4 Palette::Colour(PaletteRole role, ColourPalette palette, const glm::vec4& authored) {
    const Row& row = kRows[static_cast<int>(role)];
    switch (palette) {
        case ColourPalette::Normal: return authored;
        case ColourPalette::Deuteranopia: return {row.deuteranopia, authored.a};
        case ColourPalette::Protanopia: return {row.protanopia, authored.a};
        case ColourPalette::Tritanopia: return {row.tritanopia, authored.a};
    }
    return authored;
}

engine::Material Palette::Recolour(PaletteRole role, ColourPalette palette, const engine::Material& authored) {
    if (palette == ColourPalette::Normal) return authored;
    engine::Material copy = authored;
    copy.color = Colour(role, palette, authored.color);
    const float glow = std::max({authored.emission.r, authored.emission.g, authored.emission.b});
    copy.emission = glm::vec3(copy.color) * glow;
    return copy;
}
