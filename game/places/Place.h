#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class PlaceCollision;

/// A place in the level (craft, seller, player upgrades, weapon upgrades): the root of
/// its zone, which opens the place's screen while the character stands in it.
class Place : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<Place> schema);

    /// The zone: the first PlaceCollision on this object or below it.
    ::PlaceCollision* PlaceCollision() const { return _placeCollision.Get(); }

    void Awake() override;

private:
    engine::Ref<::PlaceCollision> _placeCollision;
};
