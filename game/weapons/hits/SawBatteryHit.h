#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The SawBattery weapon's contact part.
class SawBatteryHit : public ContactHit {
public:
    SawBatteryHit();
    static void Describe(engine::SchemaBuilder<SawBatteryHit> schema);
};
