/*
 * Plays the firing effects that attack clips ask for by name. Awake registers one callback per
 * effect function on the object, and each function passes its particle reference, with the field's
 * name for the log, to Play. An effect that is not set is logged and skipped, so the rest of the
 * attack goes on.
 */
#include "game/weapons/PlayerAnimatorParticleManager.h"

#include <string>
#include <utility>

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/weapons/WeaponFaultLog.h"

using Self = PlayerAnimatorParticleManager;

void Self::Awake() {
    // These names are what an animation event has to spell. Some start with Play and others do
    // not, so copy them exactly; a function left out of this table cannot be reached by name.
    static const std::pair<const char*, void (Self::*)()> kFunctions[] = {
        {"PlayBowEffectParticle", &Self::PlayBowEffectParticle},
        {"PlayMinigunEffectParticle", &Self::PlayMinigunEffectParticle},
        {"PlayShovelEffectParticle", &Self::PlayShovelEffectParticle},
        {"PlaySawMinigunParticle", &Self::PlaySawMinigunParticle},
        {"SawBowEffectParticle", &Self::SawBowEffectParticle},
        {"BowMinigunEffectParticle", &Self::BowMinigunEffectParticle},
        {"BowShovelEffectParticle", &Self::BowShovelEffectParticle},
        {"MinigunShovelParticle", &Self::MinigunShovelParticle},
        {"MinigunWheelChairParticle", &Self::MinigunWheelChairParticle},
    };
    // The init-capture copies the method pointer into the callback, which outlives the loop; a
    // structured binding cannot be captured by plain name in C++17.
    for (const auto& [name, call] : kFunctions)
        gameObject().functions().Register(*this, name, [this, call = call](const engine::CallArgument&) { (this->*call)(); });
}

// Resolves the reference at the moment of the event. The field text serves the log line alone.
void Self::Play(const engine::Ref<engine::ParticleSystem>& effect, std::string_view field) {
    if (engine::ParticleSystem* e = effect.Get()) e->Play();
    else WeaponFaultLog::ReportOnce(gameObject(), std::string(field) + " is not set: the weapon fires without its effect");
}

void Self::PlayBowEffectParticle() { Play(_bowEffectParticle, "_bowEffectParticle"); }
void Self::PlayMinigunEffectParticle() { Play(_minigunEffectParticle, "_minigunEffectParticle"); }
void Self::PlayShovelEffectParticle() { Play(_shovelEffectParticle, "_shovelEffectParticle"); }
void Self::PlaySawMinigunParticle() { Play(_sawMinigunParticle, "_sawMinigunParticle"); }
void Self::SawBowEffectParticle() { Play(_sawBowEffectParticle, "_sawBowEffectParticle"); }
void Self::BowMinigunEffectParticle() { Play(_bowMinigunEffectParticle, "_bowMinigunEffectParticle"); }
void Self::BowShovelEffectParticle() { Play(_bowShovelEffectParticle, "_bowShovelEffectParticle"); }
// Two muzzles, two separate calls: one missing effect does not keep the other from playing.
void Self::MinigunShovelParticle() {
    Play(_minigunShovelEffectParticle1, "_minigunShovelEffectParticle1");
    Play(_minigunShovelEffectParticle2, "_minigunShovelEffectParticle2");
}
// Plays every entry of the list in the same event. An empty list plays nothing and logs nothing,
// while an unset entry is logged without its index.
void Self::MinigunWheelChairParticle() {
    for (const auto& effect : _minigunWheelParticles) Play(effect, "an entry of _minigunWheelParticles");
}

// These strings are the keys in the designer data; the names passed to Play repeat them so that a
// log line points at the right field.
void Self::Describe(engine::SchemaBuilder<Self> schema) {
    schema.Field("_bowEffectParticle", &Self::_bowEffectParticle)
        .Field("_minigunEffectParticle", &Self::_minigunEffectParticle)
        .Field("_shovelEffectParticle", &Self::_shovelEffectParticle)
        .Field("_sawMinigunParticle", &Self::_sawMinigunParticle)
        .Field("_sawBowEffectParticle", &Self::_sawBowEffectParticle)
        .Field("_bowMinigunEffectParticle", &Self::_bowMinigunEffectParticle)
        .Field("_bowShovelEffectParticle", &Self::_bowShovelEffectParticle)
        .Field("_minigunShovelEffectParticle1", &Self::_minigunShovelEffectParticle1)
        .Field("_minigunShovelEffectParticle2", &Self::_minigunShovelEffectParticle2)
        .Field("_minigunWheelParticles", &Self::_minigunWheelParticles);
}
