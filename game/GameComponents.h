#pragma once

/// Registers every component, settings asset and record of the game with the engine's
/// data layer. The executable and the game tests pass it to the world.
void RegisterGameComponents();
