/*
 * Declares a bullet whose own additions to BulletProjectile are a constructor and a schema hook.
 */
#pragma once
#include "game/weapons/hits/BulletProjectile.h"

/// The MinigunOil bullet.
class MinigunOilBullet : public BulletProjectile {
public:
    MinigunOilBullet();
    static void Describe(engine::SchemaBuilder<MinigunOilBullet> schema);
};
