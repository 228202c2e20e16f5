#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The ShovelBattery weapon's contact part.
class ShovelBatteryHit : public ContactHit {
public:
    ShovelBatteryHit();
    static void Describe(engine::SchemaBuilder<ShovelBatteryHit> schema);
};
