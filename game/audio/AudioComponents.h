#pragma once

/// Registers the sound list and the sound manager with the data layer.
void RegisterAudioComponents();
