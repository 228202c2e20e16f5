#include "game/ui/UiDamageFlash.h"

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void UiDamageFlash::OnEnable() {
    _fade.Kill();
    SetAlpha(_flashAlpha);
    // Real time, like the flash's own timer, so a paused game still clears it.
    _fade = engine::Tweens::To<float>([this] { return Alpha(); }, [this](float a) { SetAlpha(a); }, 0.0f, _fadeSeconds, this)
                .SetUpdate(true);
}

void UiDamageFlash::OnDisable() {
    _fade.Kill();
    SetAlpha(0.0f);  // clear at rest
}

float UiDamageFlash::Alpha() const {
    engine::Image* image = GetComponent<engine::Image>();
    return image ? image->color().a : 0.0f;
}

void UiDamageFlash::SetAlpha(float alpha) {
    if (engine::Image* image = GetComponent<engine::Image>()) {
        glm::vec4 c = image->color();
        c.a = alpha;
        image->SetColor(c);
    }
}

void UiDamageFlash::Describe(engine::SchemaBuilder<UiDamageFlash> schema) {
    using engine::LoadContext;
    schema.Field("_flashAlpha", &UiDamageFlash::_flashAlpha)
        .Field("_fadeSeconds", &UiDamageFlash::_fadeSeconds)
        .Check([](const UiDamageFlash& f, LoadContext& ctx, const std::string& p) {
            if (f._flashAlpha < 0.0f || f._flashAlpha > 1.0f) ctx.Error(p + "/_flashAlpha", "must lie in 0..1");
            if (f._fadeSeconds <= 0.0f) ctx.Error(p + "/_fadeSeconds", "must be positive");
        });
}
