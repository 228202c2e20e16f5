#include "game/ui/UiDamageFlash.h"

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
