/*
 * Lists the settings a row can stand for and gives each a text name.
 */
#pragma once
#include <array>

#include "engine/data/EnumNames.h"

/// One row of the settings screen: the setting it shows and changes.
enum class SettingsOption {
    MusicVolume,
    EffectsVolume,
    Mute,
    Haptics,
    HapticsStrength,
    ScreenShake,
    DamageFlash,
    DamageNumbers,
    Palette,
    KeyUp,
    KeyDown,
    KeyLeft,
    KeyRight,
    KeyPause,
    Fullscreen,
};

// The names follow the enumerators' order: position 2 holds "Mute", and Mute has the value 2. A
// new option goes at the same place in both lists.
template <>
struct engine::EnumNames<SettingsOption> {
    static constexpr std::array names{"MusicVolume", "EffectsVolume", "Mute",     "Haptics", "HapticsStrength",
                                      "ScreenShake", "DamageFlash",   "DamageNumbers", "Palette", "KeyUp",
                                      "KeyDown",     "KeyLeft",       "KeyRight", "KeyPause", "Fullscreen"};
};
