#include "game/player/PlayerWorldCanvas.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/ui/Image.h"

void PlayerWorldCanvas::Start() { SetFillImageAmount(1.0f); }

void PlayerWorldCanvas::SetFillImageAmount(float targetValue) {
    // NaN would survive a clamp; it cannot come from health, but shows as empty if it did.
    const float amount = targetValue == targetValue ? std::clamp(targetValue, 0.0f, 1.0f) : 0.0f;
    if (engine::Image* image = _fillImage.Get()) image->SetFillAmount(amount);
}

void PlayerWorldCanvas::Describe(engine::SchemaBuilder<PlayerWorldCanvas> schema) {
    WorldCanvasSystem::Describe(schema.As<WorldCanvasSystem>());
    schema.Field("_fillImage", &PlayerWorldCanvas::_fillImage);
}
