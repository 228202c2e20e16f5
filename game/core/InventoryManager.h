#pragma once
#include "game/core/Singleton.h"

/// The inventory's scene singleton; the inventory itself lives in the saved record.
class InventoryManager : public Singleton<InventoryManager> {};
