#pragma once
#include "game/places/Place.h"

/// The seller: its zone opens the weapon sell screen; the sell zone for brains lies beside it.
class PlaceSeller : public Place {};
