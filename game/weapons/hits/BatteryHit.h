#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The Battery weapon's contact part.
class BatteryHit : public ContactHit {
public:
    BatteryHit();
    static void Describe(engine::SchemaBuilder<BatteryHit> schema);
};
