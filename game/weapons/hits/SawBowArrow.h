#pragma once
#include "game/weapons/hits/ArrowProjectile.h"

/// The saw-bow's piercing arrow, also fired as the saw-minigun's bullet. Both kinds share
/// this behaviour and the SawBow track, and each copy goes back to the pool it came from.
class SawBowArrow : public ArrowProjectile {
public:
    SawBowArrow();
    /// The pool whose container holds this copy; ArrowSawBow for a copy made elsewhere.
    Pools::Types PoolKind() const override;
    void OnEnable() override;

    static void Describe(engine::SchemaBuilder<SawBowArrow> schema);

private:
    Pools::Types _cameFrom = Pools::Types::ArrowSawBow;
};
