#pragma once
#include <string>
#include <vector>

#include "engine/data/Describe.h"
#include "game/audio/SoundEvent.h"

/// One event's sound: its file under the data folder and how often it may overlap itself.
struct SoundEntry {
    static void Describe(engine::SchemaBuilder<SoundEntry> schema);
    SoundEvent Event = SoundEvent::None;
    std::string File;
    /// At most this many playings at once; a horde dying together stays a few voices.
    int VoiceLimit = 4;
    /// No new playing sooner than this after the last one.
    float MinIntervalSeconds = 0.05f;
    float Volume = 1.0f;  // 0..1
};

/// The sound list (data/settings/SoundSettings.json): every event's file and limits, and
/// the two music loops. Swapping a file here changes the game's sound without code.
struct SoundSettings {
    static void Describe(engine::SchemaBuilder<SoundSettings> schema);
    std::vector<SoundEntry> Sounds;
    /// Loops while a level is played.
    std::string PlayMusic;
    /// Loops while a screen (a place, a result, the pause or settings panel) is open.
    std::string ScreensMusic;
    /// A note for the designers who read the file; the game ignores it.
    std::string comment;
};
