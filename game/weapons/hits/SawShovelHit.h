#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The SawShovel weapon's contact part.
class SawShovelHit : public ContactHit {
public:
    SawShovelHit();
    static void Describe(engine::SchemaBuilder<SawShovelHit> schema);
};
