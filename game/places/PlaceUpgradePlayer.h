#pragma once
#include "game/places/Place.h"

/// The player-upgrade place.
class PlaceUpgradePlayer : public Place {};
