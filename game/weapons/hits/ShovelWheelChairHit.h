#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The ShovelWheelChair craft's contact part: no window, it strikes whatever it touches.
class ShovelWheelChairHit : public ContactHit {
public:
    ShovelWheelChairHit();
    static void Describe(engine::SchemaBuilder<ShovelWheelChairHit> schema);
};
