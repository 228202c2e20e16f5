#pragma once

/// Registers the zombies' designer types; the game's registration calls it.
void RegisterZombieComponents();
