#pragma once
#include "game/weapons/hits/ContactHit.h"

/// The Oil weapon's contact part.
class OilHit : public ContactHit {
public:
    OilHit();
    static void Describe(engine::SchemaBuilder<OilHit> schema);
};
