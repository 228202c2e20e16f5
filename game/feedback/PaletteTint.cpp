/*
 * Captures the authored look of its object once, then recolours from that capture when enabled and
 * whenever the chosen palette differs from the one last applied. Awake has to run before Apply
 * does anything. Since tinting starts from the captured look and not from a tinted one, switching
 * between palettes does not build up errors.
 */
#include "game/feedback/PaletteTint.h"

#include "engine/data/Schema.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

void PaletteTint::Awake() {
    // The authored look is kept so the normal palette gives it back exactly.
    if (engine::Image* image = GetComponent<engine::Image>()) _imageColour = image->color();
    if (engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>()) _particleColour = particles->startColor();
    if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>()) _materials = renderer->materials();
    _captured = true;
}

void PaletteTint::OnEnable() { Apply(); }

void PaletteTint::LateUpdate() {
    if (GameSettings::Current().Palette != _applied) Apply();
}

void PaletteTint::Apply() {
    // Before the capture, the default white and the empty material list would overwrite the
    // authored look.
    if (!_captured) return;
    const ColourPalette palette = GameSettings::Current().Palette;
    // Noted first, because the normal palette can return early below and LateUpdate would
    // otherwise apply it again each frame.
    _applied = palette;
    if (engine::Image* image = GetComponent<engine::Image>()) image->SetColor(Palette::Colour(_role, palette, _imageColour));
    if (engine::ParticleSystem* particles = GetComponent<engine::ParticleSystem>())
        particles->SetStartColor(Palette::Colour(_role, palette, _particleColour));
    if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>()) {
        if (palette == ColourPalette::Normal) {
            renderer->SetMaterials(_materials);
            return;
        }
        // Materials are shared: each slot gets a recoloured copy.
        std::vector<std::shared_ptr<const engine::Material>> tinted;
        // An empty slot is tinted from a default material, so the slots keep their number and
        // order.
        for (const auto& authored : _materials)
            tinted.push_back(std::make_shared<engine::Material>(
                Palette::Recolour(_role, palette, authored ? *authored : engine::Material{})));
        renderer->SetMaterials(std::move(tinted));
    }
}

void PaletteTint::Describe(engine::SchemaBuilder<PaletteTint> schema) { schema.Field("_role", &PaletteTint::_role); }
