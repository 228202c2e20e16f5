#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The BatteryOil weapon's contact part.
class BatteryOilHit : public ContactHit {
public:
    BatteryOilHit();
    static void Describe(engine::SchemaBuilder<BatteryOilHit> schema);
};
