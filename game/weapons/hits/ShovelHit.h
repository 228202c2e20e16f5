#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The Shovel weapon's contact part.
class ShovelHit : public ContactHit {
public:
    ShovelHit();
    static void Describe(engine::SchemaBuilder<ShovelHit> schema);
};
