#pragma once

/// Registers the game screens' designer types; the game's registration calls it.
void RegisterGameUiComponents();
