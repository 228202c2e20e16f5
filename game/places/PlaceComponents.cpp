/*
 * Ties seven place and zone classes to the names data uses for them. PlaceCraft adds nothing to
 * Place but has its own entry, so data can name it; only PlaceUpgradeWeapon offers a call.
 */
#include "game/places/PlaceComponents.h"

#include "engine/data/Schema.h"
#include "game/places/Place.h"
#include "game/places/PlaceCollision.h"
#include "game/places/PlaceCraft.h"
#include "game/places/PlaceSeller.h"
#include "game/places/PlaceUpgradePlayer.h"
#include "game/places/PlaceUpgradeWeapon.h"
#include "game/places/SellPlaceCollision.h"

using namespace engine;

void RegisterPlaceComponents() {
    RegisterComponent<Place>("Place");
    RegisterComponent<PlaceCraft>("PlaceCraft");
    RegisterComponent<PlaceSeller>("PlaceSeller");
    RegisterComponent<PlaceUpgradePlayer>("PlaceUpgradePlayer");
    RegisterComponent<PlaceUpgradeWeapon>("PlaceUpgradeWeapon").Offers("UpdateAnimationSpeeds");
    RegisterComponent<PlaceCollision>("PlaceCollision");
    RegisterComponent<SellPlaceCollision>("SellPlaceCollision");
}
