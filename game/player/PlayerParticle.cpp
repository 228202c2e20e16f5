/*
 * Gives the schema the upgrade effect's reference under the same name as its field.
 */
#include "game/player/PlayerParticle.h"

#include "engine/data/Schema.h"
#include "engine/render/ParticleSystem.h"

void PlayerParticle::Describe(engine::SchemaBuilder<PlayerParticle> schema) {
    schema.Field("PlayerUpgradeParticle", &PlayerParticle::PlayerUpgradeParticle);
}
