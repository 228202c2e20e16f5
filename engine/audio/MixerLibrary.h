#pragma once
#include <string>

#include <SDL_mixer.h>

namespace engine {

/// SDL2_mixer, opened the first time a sound device is. Linking it would map the mixer and
/// the twenty-odd codec and synthesiser libraries it pulls in (FluidSynth, GLib, FLAC, ...)
/// into every start, a third of the dynamic loader's work, while a headless run never plays
/// a sample. Only the calls the audio system makes are looked up. Main thread only.
struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_VolumeChunk) VolumeChunk = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_FadeInMusic) FadeInMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;

    /// The loaded library, kept for the life of the process (the device's thread runs its
    /// code), or null with `reason` when it is not installed or lacks a call.
    static const MixerLibrary* Load(std::string& reason);
    /// Whether an earlier Load succeeded; never loads.
    static bool loaded();
};

}  // namespace engine
