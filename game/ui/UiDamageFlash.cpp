/*
 * Fades a damage flash from its peak to clear each time the object is enabled. OnEnable picks the
 * full overlay or the edge pulse, sets the starting alphas and starts one tween, which reads and
 * writes the colour through the alpha getters and setters. OnDisable stops the tween and clears
 * both looks, so the next flash starts from rest.
 */
#include "game/ui/UiDamageFlash.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/GameSettings.h"

void UiDamageFlash::OnEnable() {
    // A fade still running from an earlier enable would write the same alpha as the new one.
    _fade.Kill();
    // The reduced look needs an edge object; without one the full overlay plays even when the
    // player chose reduced.
    const bool reduced = GameSettings::Current().DamageFlash == DamageFlashMode::Reduced && _edgePulse;
    if (engine::GameObject* edge = _edgePulse.Get()) edge->SetActive(reduced);
    // The peaks are set before the tween starts, as it reads its value through the getters. By
    // default the overlay goes from 0.45 to 0 in 0.3 seconds, while the unused look is held at 0.
    SetAlpha(reduced ? 0.0f : _flashAlpha);
    SetEdgeAlpha(reduced ? _edgeAlpha : 0.0f);
    // Real time, like the flash's own timer, so a paused game still clears it.
    if (reduced)
        _fade = engine::Tweens::To<float>([this] { return EdgeAlpha(); }, [this](float a) { SetEdgeAlpha(a); }, 0.0f, _fadeSeconds, this)
                    .SetUpdate(true);
    else
        _fade = engine::Tweens::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, _fadeSeconds, this)
                    .SetUpdate(true);
}

void UiDamageFlash::OnDisable() {
    _fade.Kill();
    SetAlpha(0.0f);  // clear at rest
    SetEdgeAlpha(0.0f);
    if (engine::GameObject* edge = _edgePulse.Get()) edge->SetActive(false);
}

float UiDamageFlash::Alpha() const {
    engine::Image* image = GetComponent<engine::Image>();
    return image ? image->color().a : 0.0f;
}

float UiDamageFlash::EdgeAlpha() const {
    const std::vector<engine::Image*> edges = EdgeImages();
    // The first image speaks for the rest, because SetEdgeAlpha gives them the same alpha.
    return edges.empty() ? 0.0f : edges.front()->color().a;
}

void UiDamageFlash::SetAlpha(float alpha) {
    if (engine::Image* image = GetComponent<engine::Image>()) {
        // Just the alpha is replaced, so the tint set in the layout survives.
        glm::vec4 c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

void UiDamageFlash::SetEdgeAlpha(float alpha) {
    for (engine::Image* image : EdgeImages()) {
        glm::vec4 c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

std::vector<engine::Image*> UiDamageFlash::EdgeImages() const {
    engine::GameObject* edge = _edgePulse.Get();
    return edge ? edge->GetComponentsInChildren<engine::Image>(true) : std::vector<engine::Image*>{};
}

void UiDamageFlash::Describe(engine::SchemaBuilder<UiDamageFlash> schema) {
    using engine::LoadContext;
    schema.Field("_flashAlpha", &UiDamageFlash::_flashAlpha)
        .Field("_fadeSeconds", &UiDamageFlash::_fadeSeconds)
        .Field("_edgePulse", &UiDamageFlash::_edgePulse)
        .Field("_edgeAlpha", &UiDamageFlash::_edgeAlpha)
        .Check([](const UiDamageFlash& f, LoadContext& ctx, const std::string& p) {
            if (f._flashAlpha < 0.0f || f._flashAlpha > 1.0f) ctx.Error(p + "/_flashAlpha", "must lie in 0..1");
            if (f._edgeAlpha < 0.0f || f._edgeAlpha > 1.0f) ctx.Error(p + "/_edgeAlpha", "must lie in 0..1");
            // Zero is refused as well as negative times; for the alphas above, both ends of the
            // range are allowed.
            if (f._fadeSeconds <= 0.0f) ctx.Error(p + "/_fadeSeconds", "must be positive");
        });
}
