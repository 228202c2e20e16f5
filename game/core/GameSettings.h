#pragma once
#include <string>

/// The player's own preferences (sound, haptics, accessibility, keys), kept in the store
/// under their own key beside the game record. The defaults are the game as it plays with
/// no settings saved, so every reader can rely on them before anything is loaded.
enum class ScreenShakeMode { Full, Reduced, Off };
enum class DamageFlashMode { Full, Reduced };
enum class ColourPalette { Normal, Deuteranopia, Protanopia, Tritanopia };

struct KeyBindings {
    // SDL key names, as SDL_GetKeyFromName reads them.
    std::string Up = "W";
    std::string Down = "S";
    std::string Left = "A";
    std::string Right = "D";
    std::string Pause = "P";
};

struct GameSettings {
    float MusicVolume = 1.0f;    // 0..1
    float EffectsVolume = 1.0f;  // 0..1
    bool Muted = false;
    bool Haptics = true;
    float HapticsStrength = 1.0f;  // 0..1
    ScreenShakeMode ScreenShake = ScreenShakeMode::Full;
    DamageFlashMode DamageFlash = DamageFlashMode::Full;
    bool DamageNumbers = true;
    ColourPalette Palette = ColourPalette::Normal;
    KeyBindings Keys;
    bool Fullscreen = false;

    /// The live settings of this run; the settings screen changes them and saves.
    static GameSettings& Current();
};
