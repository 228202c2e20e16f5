#pragma once

/// Registers the character's designer types; the game's registration calls it.
void RegisterPlayerComponents();
