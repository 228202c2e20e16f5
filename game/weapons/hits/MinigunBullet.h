/*
 * Differs from the other bullets by its constructor arguments, not by any override.
 */
#pragma once
#include "game/weapons/hits/BulletProjectile.h"

/// The Minigun bullet.
class MinigunBullet : public BulletProjectile {
public:
    MinigunBullet();
    static void Describe(engine::SchemaBuilder<MinigunBullet> schema);
};
