#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The BowShovel arrow; it pierces, damaging every living zombie on its way.
class BowShovelArrow : public ArrowProjectile {
public:
    BowShovelArrow();
    static void Describe(engine::SchemaBuilder<BowShovelArrow> schema);
};
