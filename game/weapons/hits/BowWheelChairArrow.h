/*
 * Shares SendArrow with the other arrows; profile and pool type come from its constructor.
 */
#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The BowWheelChair arrow.
class BowWheelChairArrow : public ArrowProjectile {
public:
    BowWheelChairArrow();
    static void Describe(engine::SchemaBuilder<BowWheelChairArrow> schema);
};
