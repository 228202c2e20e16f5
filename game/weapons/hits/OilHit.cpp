/*
 * Configures a ContactHit with the Oil type, the FireBow effect and a Destruction death, not
 * active by default.
 */
#include "game/weapons/hits/OilHit.h"

#include "engine/data/Schema.h"

OilHit::OilHit() : ContactHit({WeaponType::Oil, ZombieEffect::FireBow, HitDeath::Destruction}, /*activeByDefault=*/false) {}

void OilHit::Describe(engine::SchemaBuilder<OilHit> schema) { ContactHit::Describe(schema.As<ContactHit>()); }
