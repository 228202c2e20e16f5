/*
 * Swaps the middle material of the zombie's body for a flash and puts the normal one back after a
 * delay. Awake keeps the first and third materials, and SetMaterial needs them to rebuild the
 * whole list, so Awake has to run before a flash. DelayMaterial gets its flash from FlashMaterial,
 * which keeps one recoloured copy for the palette last used.
 */
#include "game/zombies/ZombieRenderer.h"

#include "engine/data/Schema.h"
#include "engine/render/MaterialSlot.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/core/DataFault.h"
#include "game/core/GameSettings.h"
#include "game/feedback/Palette.h"

void ZombieRenderer::Awake() {
    // Materials are shared and never edited in place, so keeping the slots is the copy.
    engine::MeshRenderer* renderer = _renderer.Get();
    if (!renderer) {
        DataFault::LogOnce(gameObject(), "ZombieRenderer: _renderer is not set; the zombie never flashes");
        return;
    }
    const auto& slots = renderer->materials();
    if (slots.size() < 3)
        DataFault::LogOnce(gameObject(), "ZombieRenderer: the body renderer has " + std::to_string(slots.size()) +
                                             " material slots, not 3; the missing ones stay empty");
    // Slot 1 is not kept, because SetMaterial replaces it. The size checks keep the indexing in
    // range: a body with two slots fills _mat0 and leaves _mat2 null.
    _mat0 = slots.size() > 0 ? slots[0] : nullptr;
    _mat2 = slots.size() > 2 ? slots[2] : nullptr;
}

// Passes three entries whatever the renderer started with; without a renderer the call does
// nothing.
void ZombieRenderer::SetMaterial(MaterialRef target) {
    if (engine::MeshRenderer* renderer = _renderer.Get()) renderer->SetMaterials({_mat0, std::move(target), _mat2});
}

ZombieRenderer::MaterialRef ZombieRenderer::FlashMaterial() {
    const ColourPalette palette = GameSettings::Current().Palette;
    if (palette == ColourPalette::Normal || !_hitMaterial) return _hitMaterial;
    // Recolours when the palette differs from the cached one, not on every hit. Switching to
    // Normal and back reuses the copy, since the Normal path returns before it touches the cache.
    if (_paletteFlashFor != static_cast<int>(palette)) {
        // The recoloured result goes into a new Material, as other zombies may share the authored
        // one.
        _paletteFlash = std::make_shared<engine::Material>(Palette::Recolour(PaletteRole::HitFlash, palette, *_hitMaterial));
        _paletteFlashFor = static_cast<int>(palette);
    }
    return _paletteFlash;
}

// The palette is read at each flash, so a changed setting shows from the next hit on.
void ZombieRenderer::DelayMaterial(float delay) {
    SetMaterial(FlashMaterial());
    // Each flash schedules its own restore; the first one due ends an overlapping flash early.
    engine::Tweens::DelayedCall(delay, [this] { SetMaterial(_normalMaterial); }, engine::Ref<engine::Object>(this));
}

void ZombieRenderer::Describe(engine::SchemaBuilder<ZombieRenderer> schema) {
    schema.Field("_renderer", &ZombieRenderer::_renderer)
        .Custom("_normalMaterial",
                [](ZombieRenderer& r, const nlohmann::json& j, engine::LoadContext& ctx, const std::string& p) {
                    return engine::ReadMaterialSlot(j, r._normalMaterial, ctx, p);
                })
        .Custom("_hitMaterial",
                [](ZombieRenderer& r, const nlohmann::json& j, engine::LoadContext& ctx, const std::string& p) {
                    return engine::ReadMaterialSlot(j, r._hitMaterial, ctx, p);
                })
        .Check([](const ZombieRenderer& r, engine::LoadContext& ctx, const std::string& p) {
            // An empty slot draws the magenta placeholder: a flash to it, or back to it, shows at once.
            if (!r._normalMaterial) ctx.Error(p + "/_normalMaterial", "is required: the body returns to it after a flash");
            // Checked apart from the normal material, so data lacking both reports both errors.
            if (!r._hitMaterial) ctx.Error(p + "/_hitMaterial", "is required: a hit flashes the body with it");
        });
}
