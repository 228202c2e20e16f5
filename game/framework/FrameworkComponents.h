#pragma once

/// Registers the input and label framework's designer types; the game's registration calls it.
void RegisterFrameworkComponents();
