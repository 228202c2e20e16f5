#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The SawOil weapon's contact part.
class SawOilHit : public ContactHit {
public:
    SawOilHit();
    static void Describe(engine::SchemaBuilder<SawOilHit> schema);
};
