/*
 * Starts one endless tween on creation and refuses a negative duration when the data is checked.
 */
#include "game/core/Scaler.h"

#include "engine/data/Schema.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

void Scaler::Awake() {
    // -1 repeats without end, and Yoyo plays each second pass backwards, so the size never snaps
    // back.
    engine::Tweens::DOScale(transform(), _scaleFactor, _duration).SetLoops(-1, engine::LoopType::Yoyo);
}

void Scaler::Describe(engine::SchemaBuilder<Scaler> schema) {
    schema.Field("_scaleFactor", &Scaler::_scaleFactor)
        .Field("_duration", &Scaler::_duration)
        .Check([](const Scaler& s, engine::LoadContext& ctx, const std::string& p) {
            if (s._duration < 0.0f) ctx.Error(p + "/_duration", "must not be negative");
        });
}
