#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The SawWheelChair craft's contact part: no window, it strikes whatever it touches.
class SawWheelChairHit : public ContactHit {
public:
    SawWheelChairHit();
    static void Describe(engine::SchemaBuilder<SawWheelChairHit> schema);
};
