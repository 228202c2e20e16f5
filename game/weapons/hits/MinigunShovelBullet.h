/*
 * Declares a bullet that differs from its base in constructor arguments and schema type.
 */
#pragma once
#include "game/weapons/hits/BulletProjectile.h"

/// The MingiunShovel bullet.
class MinigunShovelBullet : public BulletProjectile {
public:
    MinigunShovelBullet();
    static void Describe(engine::SchemaBuilder<MinigunShovelBullet> schema);
};
