/*
 * Relies on ArrowProjectile for launching; only its construction is specific.
 */
#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The BowOil arrow.
class BowOilArrow : public ArrowProjectile {
public:
    BowOilArrow();
    static void Describe(engine::SchemaBuilder<BowOilArrow> schema);
};
