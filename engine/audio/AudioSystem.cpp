#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include <SDL.h>
#if HORDEHAUL_AUDIO
#include "engine/audio/MixerLibrary.h"
#endif

#include "engine/audio/WavLength.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;       // voices mixed at once over every sound
constexpr int kFrequency = 44100;
constexpr int kChunkFrames = 1024;  // ~23 ms: short enough that a hit is heard with its frame

/// Seconds of a WAV file read without a device, so the voice limit counts the same headless.
/// The header answers for plain samples; only other encodings are decoded (and load SDL).
double WavLengthSeconds(const std::string& path) {
    if (const std::optional<double> seconds = WavLength::Read(path)) return *seconds;
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes)) return 0.0;
    SDL_FreeWAV(buffer);
    const double bytesPerSecond = double(wav.freq) * wav.channels * (SDL_AUDIO_BITSIZE(wav.format) / 8);
    return bytesPerSecond > 0.0 ? bytes / bytesPerSecond : 0.0;
}

#if HORDEHAUL_AUDIO && defined(__linux__)
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

/// On a machine without a sound card ALSA prints a handful of lines of its own before SDL
/// gives up on it, and our one warning already says why. SDL offers no hint for that output,
/// so ALSA's own error hook is found in the copy of ALSA SDL has loaded (none: nothing to do).
/// Quiet only around the probe: ALSA's complaints while sound plays stay visible.
void QuietAlsaErrors(bool quiet) {
#if HORDEHAUL_AUDIO && defined(__linux__)
    using SetHandler = int (*)(AlsaErrorHandler);
    static SetHandler setHandler = [] {
        void* alsa = SDL_LoadObject("libasound.so.2");  // kept loaded: ALSA holds the hook
        SetHandler found = alsa ? reinterpret_cast<SetHandler>(SDL_LoadFunction(alsa, "snd_lib_error_set_handler")) : nullptr;
        SDL_ClearError();  // a machine without ALSA is no fault of the device probe's
        return found;
    }();
    if (setHandler) setHandler(quiet ? IgnoreAlsaError : nullptr);  // null: ALSA's own printer again
#else
    (void)quiet;
#endif
}

bool Readable(const std::string& path, std::string& reason) {
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return true;
    }
    reason = "missing or unreadable";
    return false;
}

}  // namespace

AudioSystem::AudioSystem() {
    _instance = this;
    _pending.reserve(256);
}

AudioSystem::~AudioSystem() {
    FreeSounds();
    FreeMusic();
#if HORDEHAUL_AUDIO
    if (_deviceOpen) {
        _mixer->HaltChannel(-1);
        _mixer->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
#endif
    if (_instance == this) _instance = nullptr;
}

bool AudioSystem::OpenDevice() {
    if (_deviceOpen) return true;
    static bool toldSilent = false;
    std::string reason;
#if HORDEHAUL_AUDIO
    QuietAlsaErrors(true);
    bool opened = false;
    const MixerLibrary* mixer = MixerLibrary::Load(reason);
    if (!mixer) {
        // reason says which library or call is missing
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (mixer->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        opened = true;
    }
    QuietAlsaErrors(false);
    if (opened) {
        _mixer = mixer;
        _deviceOpen = true;
        _mixer->AllocateChannels(kChannels);
        // Sounds given before the device opened get their samples now.
        for (Sound& sound : _sounds) LoadSound(sound);
        ApplyVolumes();
        const std::string music = std::exchange(_musicPath, std::string());
        PlayMusic(music);
        Log::Info(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
        return true;
    }
#else
    reason = "this build has no audio";
#endif
    if (!toldSilent) Log::Warning("audio: no sound device (" + reason + "); the game plays silently");
    toldSilent = true;
    return false;
}

void AudioSystem::ReportUnreadable(const std::string& what, const std::string& path, const std::string& reason) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(path).second)
        Log::Warning("audio: cannot read " + path + " (" + reason + "); " + what + " stays silent");
}

void AudioSystem::LoadSound(Sound& sound) {
#if !HORDEHAUL_AUDIO
    // A build without audio ships no sound files: nothing to read, nothing missing.
    (void)sound;
    return;
#endif
    const std::string& path = sound.definition.path;
    const std::string what = "the sound \"" + sound.definition.name + "\"";
    std::string reason;
    if (!Readable(path, reason)) {
        ReportUnreadable(what, path, reason);
        return;
    }
    if (sound.lengthSeconds <= 0.0) sound.lengthSeconds = WavLengthSeconds(path);
#if HORDEHAUL_AUDIO
    if (!_deviceOpen || sound.chunk) return;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* chunk = file ? _mixer->LoadWAV_RW(file, 1) : nullptr;  // 1: the mixer closes the file
    if (!chunk) {
        ReportUnreadable(what, path, SDL_GetError());
        return;
    }
    _mixer->VolumeChunk(chunk, static_cast<int>(std::clamp(sound.definition.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f));
    const double bytesPerSecond = double(kFrequency) * 2 * 2;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (_mixer->QuerySpec(&frequency, &format, &channels))
        sound.lengthSeconds = chunk->alen / (double(frequency) * channels * (SDL_AUDIO_BITSIZE(format) / 8));
    else
        sound.lengthSeconds = chunk->alen / bytesPerSecond;
    sound.chunk = chunk;
#endif
}

void AudioSystem::FreeSounds() {
#if HORDEHAUL_AUDIO
    if (_deviceOpen) _mixer->HaltChannel(-1);  // no voice may still read a chunk being freed
    for (Sound& sound : _sounds)
        if (sound.chunk) _mixer->FreeChunk(static_cast<Mix_Chunk*>(sound.chunk));
#endif
    _sounds.clear();
    _byName.clear();
}

void AudioSystem::FreeMusic() {
#if HORDEHAUL_AUDIO
    if (_music) {
        _mixer->HaltMusic();
        _mixer->FreeMusic(static_cast<Mix_Music*>(_music));
    }
#endif
    _music = nullptr;
}

void AudioSystem::SetSounds(const std::vector<SoundDefinition>& sounds) {
    FreeSounds();
    _pending.clear();
    _sounds.reserve(sounds.size());
    for (const SoundDefinition& definition : sounds) {
        if (_byName.contains(definition.name)) continue;  // the first of a name wins, as lookups do
        _byName.emplace(definition.name, static_cast<int>(_sounds.size()));
        _sounds.push_back(Sound{definition});
        LoadSound(_sounds.back());
    }
    _limiter.Reset(static_cast<int>(_sounds.size()));
}

int AudioSystem::FindSound(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? -1 : it->second;
}

void AudioSystem::Play(std::string_view name) {
    const int sound = FindSound(name);
    if (sound < 0) {
        if (_warnedNames.insert(std::string(name)).second)
            Log::Warning("audio: no sound is named \"" + std::string(name) + "\"");
        return;
    }
    Play(sound);
}

void AudioSystem::Play(int sound) {
    if (sound < 0 || static_cast<size_t>(sound) >= _sounds.size()) return;
    _pending.push_back(sound);
}

void AudioSystem::Flush(double nowSeconds) {
    for (int id : _pending) {
        Sound& sound = _sounds[static_cast<size_t>(id)];
        const VoiceLimiter::Limits limits{sound.definition.voiceLimit, sound.definition.minIntervalSeconds};
        if (!_limiter.TryStart(id, nowSeconds, sound.lengthSeconds, limits)) continue;
        ++sound.started;
#if HORDEHAUL_AUDIO
        if (sound.chunk) _mixer->PlayChannelTimed(-1, static_cast<Mix_Chunk*>(sound.chunk), 0, -1);
#endif
    }
    _pending.clear();
}

void AudioSystem::PlayMusic(const std::string& path) {
    if (path == _musicPath) return;
    FreeMusic();
    _musicPath = path;
    if (path.empty() || !HORDEHAUL_AUDIO) return;
    std::string reason;
    if (!Readable(path, reason)) {
        ReportUnreadable("the music", path, reason);
        return;
    }
#if HORDEHAUL_AUDIO
    if (!_deviceOpen) return;
    Mix_Music* music = _mixer->LoadMUS(path.c_str());
    if (!music) {
        ReportUnreadable("the music", path, SDL_GetError());
        return;
    }
    _music = music;
    _mixer->FadeInMusic(music, -1, 400);  // a switch between screens should not click
#endif
}

void AudioSystem::SetVolumes(float music, float effects, bool muted) {
    _musicVolume = std::clamp(music, 0.0f, 1.0f);
    _effectsVolume = std::clamp(effects, 0.0f, 1.0f);
    _muted = muted;
    ApplyVolumes();
}

void AudioSystem::ApplyVolumes() {
#if HORDEHAUL_AUDIO
    if (!_deviceOpen) return;
    const float gain = _muted ? 0.0f : 1.0f;
    _mixer->Volume(-1, static_cast<int>(_effectsVolume * gain * MIX_MAX_VOLUME + 0.5f));
    _mixer->VolumeMusic(static_cast<int>(_musicVolume * gain * MIX_MAX_VOLUME + 0.5f));
#endif
}

int AudioSystem::StartCount(std::string_view name) const {
    const int sound = FindSound(name);
    return sound < 0 ? 0 : _sounds[static_cast<size_t>(sound)].started;
}

std::vector<std::pair<std::string, int>> AudioSystem::StartCounts() const {
    std::vector<std::pair<std::string, int>> counts;
    for (const Sound& sound : _sounds)
        if (sound.started > 0) counts.emplace_back(sound.definition.name, sound.started);
    return counts;
}

void AudioSystem::ClearCounts() {
    for (Sound& sound : _sounds) sound.started = 0;
}

}  // namespace engine
