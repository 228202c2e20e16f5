/*
 * Declares a bullet kind that overrides no behaviour and is told apart by its constructor
 * arguments.
 */
#pragma once
#include "game/weapons/hits/BulletProjectile.h"

/// The MinigunWheelChair bullet.
class MinigunWheelchairBullet : public BulletProjectile {
public:
    MinigunWheelchairBullet();
    static void Describe(engine::SchemaBuilder<MinigunWheelchairBullet> schema);
};
