#pragma once

/// Registers the settings store and the settings screen with the data layer.
void RegisterSettingsComponents();
