/*
 * Takes its flight from ArrowProjectile and differs only in constructor arguments.
 */
#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The BowBattery arrow.
class BowBatteryArrow : public ArrowProjectile {
public:
    BowBatteryArrow();
    static void Describe(engine::SchemaBuilder<BowBatteryArrow> schema);
};
