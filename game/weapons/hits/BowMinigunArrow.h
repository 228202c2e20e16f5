/*
 * Adds no behaviour to ArrowProjectile; the constructor supplies the profile and pool.
 */
#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The BowMinigun arrow.
class BowMinigunArrow : public ArrowProjectile {
public:
    BowMinigunArrow();
    static void Describe(engine::SchemaBuilder<BowMinigunArrow> schema);
};
