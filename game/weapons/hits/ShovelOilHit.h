#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The ShovelOil weapon's contact part.
class ShovelOilHit : public ContactHit {
public:
    ShovelOilHit();
    static void Describe(engine::SchemaBuilder<ShovelOilHit> schema);
};
