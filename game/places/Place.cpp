#include "game/places/Place.h"

#include <string>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/core/DataFault.h"
#include "game/places/PlaceCollision.h"

void Place::Awake() {
    _placeCollision = GetComponentInChildren<::PlaceCollision>(true);
    // The data check refuses such a place; one built in code still says what is missing.
    if (!_placeCollision) DataFault::LogOnce(gameObject(), "a place without a PlaceCollision zone below it never opens its screen");
}

void Place::Describe(engine::SchemaBuilder<Place> schema) {
    schema.Check([](const Place& place, engine::LoadContext& ctx, const std::string& p) {
        // Its children are read after it: look once the whole tree stands.
        const Place* at = &place;
        ctx.DeferCheck([at, p](engine::LoadContext& c) {
            if (!at->gameObject().GetComponentInChildren<::PlaceCollision>(true))
                c.Error(p, "a place needs its zone: a PlaceCollision with a trigger collider on its object or below it");
        });
    });
}
