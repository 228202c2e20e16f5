/*
 * Describes the sound list to the data layer and checks its values at load. An entry checks its
 * own event, file and ranges; the list checks what no single entry can see, namely that every
 * event has exactly one entry, and also tests both music files. Faults go to the load context with
 * a pointer to the field, and the checks carry on to the next field, so one load can report
 * several.
 */
#include "game/audio/SoundSettings.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/data/DataLibrary.h"
#include "engine/data/Schema.h"

namespace {

/// A file the game would fail to play: named now, at the check, not by a silent level.
void CheckFile(const std::string& file, engine::LoadContext& ctx, const std::string& pointer) {
    if (file.empty()) {
        ctx.Error(pointer, "empty: name a sound file under the data folder");
        return;
    }
    // Without a library the name cannot be resolved, so the check ends with no verdict.
    engine::DataLibrary* library = ctx.library();
    if (!library) return;
    std::string error;
    const std::string full = library->FullPath(file, error);
    // Passing an error code makes the file test below return false on a file system error instead
    // of throwing.
    std::error_code ec;
    if (full.empty()) {
        ctx.Error(pointer, error);
        return;
    }
    if (!std::filesystem::is_regular_file(full, ec)) {
        ctx.Error(pointer, "\"" + file + "\" is missing");
        return;
    }
    // The mixer reads WAV and Ogg Vorbis; anything else would only fall silent in play.
    char head[12] = {};
    std::ifstream in(full, std::ios::binary);
    in.read(head, sizeof head);
    // Only the bytes really read are viewed. A 3-byte file gives a view of 3, and a file that
    // cannot be opened gives an empty one, which is then reported as neither format.
    const std::string_view magic(head, static_cast<size_t>(in.gcount()));
    // RIFF also holds other kinds of data, so bytes 8 to 11 must read WAVE; the 4 bytes between
    // are the size. The length test comes first because substr(8, 4) throws on a view shorter than
    // 8.
    const bool wav = magic.size() == 12 && magic.substr(0, 4) == "RIFF" && magic.substr(8, 4) == "WAVE";
    const bool ogg = magic.substr(0, 4) == "OggS";
    if (!wav && !ogg) ctx.Error(pointer, "\"" + file + "\" is neither a WAV nor an Ogg file");
}

}  // namespace

void SoundEntry::Describe(engine::SchemaBuilder<SoundEntry> schema) {
    schema.Field("Event", &SoundEntry::Event)
        .Field("File", &SoundEntry::File)
        .Field("VoiceLimit", &SoundEntry::VoiceLimit)
        .Field("MinIntervalSeconds", &SoundEntry::MinIntervalSeconds)
        .Field("Volume", &SoundEntry::Volume)
        .Check([](const SoundEntry& e, engine::LoadContext& ctx, const std::string& p) {
            // None is the field's default, so this also catches an entry that leaves the event
            // out.
            if (e.Event == SoundEvent::None) ctx.Error(p + "/Event", "missing: name the event this sound plays for");
            CheckFile(e.File, ctx, p + "/File");
            if (e.VoiceLimit < 1) ctx.Error(p + "/VoiceLimit", "must be at least 1 (0 would never play)");
            // Both ends are allowed: 0 means no minimum gap.
            if (e.MinIntervalSeconds < 0.0f || e.MinIntervalSeconds > 10.0f)
                ctx.Error(p + "/MinIntervalSeconds", "must be between 0 and 10 seconds");
            if (e.Volume < 0.0f || e.Volume > 1.0f) ctx.Error(p + "/Volume", "must be between 0 and 1");
        });
}

void SoundSettings::Describe(engine::SchemaBuilder<SoundSettings> schema) {
    schema.Field("Sounds", &SoundSettings::Sounds)
        .Field("PlayMusic", &SoundSettings::PlayMusic)
        .Field("ScreensMusic", &SoundSettings::ScreensMusic)
        .Field("comment", &SoundSettings::comment)
        .Check([](const SoundSettings& s, engine::LoadContext& ctx, const std::string& p) {
            // Holds the index of the first entry for each event, or -1 for none yet. With the
            // entries Hit, Sale, Hit, the fault is put at /Sounds/2/Event and names /Sounds/0 as
            // the first.
            std::vector<int> seenAt(kSoundEventCount, -1);
            for (size_t i = 0; i < s.Sounds.size(); ++i) {
                const int event = static_cast<int>(s.Sounds[i].Event);
                // None has the value kSoundEventCount and would index past the end of seenAt. The
                // entry's own check already reports it.
                if (event < 0 || event >= kSoundEventCount) continue;
                if (seenAt[event] >= 0)
                    ctx.Error(p + "/Sounds/" + std::to_string(i) + "/Event",
                              "a second entry for " + std::string(engine::EnumNames<SoundEvent>::names[event]) +
                                  " (the first is /Sounds/" + std::to_string(seenAt[event]) + "); only the first would play");
                else
                    seenAt[event] = static_cast<int>(i);
            }
            for (int event = 0; event < kSoundEventCount; ++event)
                if (seenAt[event] < 0)
                    ctx.Error(p + "/Sounds", "no entry for " + std::string(engine::EnumNames<SoundEvent>::names[event]) +
                                                 ": that moment would be silent (give it a file, Volume 0 to mute it)");
            CheckFile(s.PlayMusic, ctx, p + "/PlayMusic");
            CheckFile(s.ScreensMusic, ctx, p + "/ScreensMusic");
        });
}
