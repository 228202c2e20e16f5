/*
 * Opens the mixer's shared library at run time and fills a table of function pointers from it.
 * Load gathers the pointers in a local table and copies it to the one shared table only when every
 * lookup succeeded, so callers get a complete table or null. After that success, each call returns
 * the same address without searching again.
 */
#include "engine/audio/MixerLibrary.h"

#include <SDL.h>

namespace engine {

namespace {

// The run-time name of the library the build found the headers of (SDL2_mixer 2.x).
#if defined(_WIN32)
constexpr const char* kLibraryName = "SDL2_mixer.dll";
#elif defined(__APPLE__)
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.0.dylib";
#else
constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";
#endif

MixerLibrary g_library;
bool g_loaded = false;

// F is deduced from the field passed as out, so the cast takes that field's signature; a name
// paired with the wrong field of the table would still compile. reason is written only on failure.
template <class F>
bool Find(void* handle, const char* name, F& out, std::string& reason) {
    out = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!out) reason = std::string(kLibraryName) + " has no " + name;
    return out != nullptr;
}

}  // namespace

bool MixerLibrary::loaded() { return g_loaded; }

const MixerLibrary* MixerLibrary::Load(std::string& reason) {
    if (g_loaded) return &g_library;
    // Tried again on every call: a failed load costs only the search, and the device that
    // asked is refused (and says so) anyway.
    void* handle = SDL_LoadObject(kLibraryName);
    if (!handle) {
        reason = std::string("cannot load ") + kLibraryName + ": " + SDL_GetError();
        return nullptr;
    }
    MixerLibrary found;
    // The chain stops at the first missing name, so reason tells of that one. A field added to the
    // table needs its own lookup here, or it stays null while Load succeeds.
    const bool complete = Find(handle, "Mix_OpenAudio", found.OpenAudio, reason) &&
                          Find(handle, "Mix_CloseAudio", found.CloseAudio, reason) &&
                          Find(handle, "Mix_QuerySpec", found.QuerySpec, reason) &&
                          Find(handle, "Mix_AllocateChannels", found.AllocateChannels, reason) &&
                          Find(handle, "Mix_LoadWAV_RW", found.LoadWAV_RW, reason) &&
                          Find(handle, "Mix_FreeChunk", found.FreeChunk, reason) &&
                          Find(handle, "Mix_VolumeChunk", found.VolumeChunk, reason) &&
                          Find(handle, "Mix_PlayChannelTimed", found.PlayChannelTimed, reason) &&
                          Find(handle, "Mix_HaltChannel", found.HaltChannel, reason) &&
                          Find(handle, "Mix_Volume", found.Volume, reason) &&
                          Find(handle, "Mix_LoadMUS", found.LoadMUS, reason) &&
                          Find(handle, "Mix_FreeMusic", found.FreeMusic, reason) &&
                          Find(handle, "Mix_FadeInMusic", found.FadeInMusic, reason) &&
                          Find(handle, "Mix_HaltMusic", found.HaltMusic, reason) &&
                          Find(handle, "Mix_VolumeMusic", found.VolumeMusic, reason);
    if (!complete) {
        // Pointers already found lead into the library being unloaded; they are dropped with the
        // local table.
        SDL_UnloadObject(handle);
        return nullptr;
    }
    g_library = found;
    g_loaded = true;
    return &g_library;
}

}  // namespace engine
