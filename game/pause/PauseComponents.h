#pragma once

/// Registers the pause and the keys' navigation of the screens with the data layer.
void RegisterPauseComponents();
