/*
 * Declares the component that turns named animation events into particle effects. Awake makes the
 * public functions callable by name, and they hand their designer-set references to the private
 * Play, which copes with an unset one.
 */
#pragma once
#include <string_view>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
// A forward declaration is enough because the members hold references to it; the source file
// includes the full type to play it.
class ParticleSystem;
}

/// The firing effects the attack animations' events play on the character's model, by name.
class PlayerAnimatorParticleManager : public engine::Component {
public:
    /// Registers every effect function on this object.
    void Awake() override;

    void PlayBowEffectParticle();
    void PlayMinigunEffectParticle();
    void PlayShovelEffectParticle();
    void PlaySawMinigunParticle();
    void SawBowEffectParticle();
    void BowMinigunEffectParticle();
    void BowShovelEffectParticle();
    void MinigunShovelParticle();
    void MinigunWheelChairParticle();

    static void Describe(engine::SchemaBuilder<PlayerAnimatorParticleManager> schema);

private:
    // The field name comes along because the reference alone cannot tell the log which field is
    // empty.
    void Play(const engine::Ref<engine::ParticleSystem>& effect, std::string_view field);

    engine::Ref<engine::ParticleSystem> _bowEffectParticle;
    engine::Ref<engine::ParticleSystem> _minigunEffectParticle;
    engine::Ref<engine::ParticleSystem> _shovelEffectParticle;
    engine::Ref<engine::ParticleSystem> _sawMinigunParticle;
    engine::Ref<engine::ParticleSystem> _sawBowEffectParticle;
    engine::Ref<engine::ParticleSystem> _bowMinigunEffectParticle;
    engine::Ref<engine::ParticleSystem> _bowShovelEffectParticle;
    engine::Ref<engine::ParticleSystem> _minigunShovelEffectParticle1;
    engine::Ref<engine::ParticleSystem> _minigunShovelEffectParticle2;
    // A list, so the number of effects is decided in the data, unlike the fixed pair above.
    std::vector<engine::Ref<engine::ParticleSystem>> _minigunWheelParticles;
};
