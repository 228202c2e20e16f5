#pragma once

/// Registers the level flow's and the saved record's designer types; the game's registration calls it.
void RegisterCoreComponents();
