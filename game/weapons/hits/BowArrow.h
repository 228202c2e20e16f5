/*
 * Launched through the inherited SendArrow; the constructor fixes its track and pool.
 */
#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The Bow arrow.
class BowArrow : public ArrowProjectile {
public:
    BowArrow();
    static void Describe(engine::SchemaBuilder<BowArrow> schema);
};
