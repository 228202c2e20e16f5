#pragma once
#include "game/places/Place.h"

/// The craft place: its zone opens the craft screen with the inventory.
class PlaceCraft : public Place {};
