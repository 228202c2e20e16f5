/*
 * Adds no behaviour to BulletProjectile; the constructor sets its track, effect and pool.
 */
#pragma once
#include "game/weapons/hits/BulletProjectile.h"

/// The MinigunBattery bullet.
class MinigunBatteryBullet : public BulletProjectile {
public:
    MinigunBatteryBullet();
    static void Describe(engine::SchemaBuilder<MinigunBatteryBullet> schema);
};
