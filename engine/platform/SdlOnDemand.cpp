// SDL2 for the shipped desktop executable, loaded by the first call that needs it.
//
// Debian's SDL2 links X11, Wayland, PulseAudio, ALSA, DRM and their own dependencies, some
// forty libraries that the dynamic loader would map and relocate before main on every start,
// a headless one included, which calls SDL for nothing. This file defines each SDL function
// the engine calls as a forwarder to the real one, found in SDL2 opened at the first call:
// a windowed start pays the same load at its first SDL call, a headless start never does.
// Only the executable links it (the tests link SDL2 itself), and with --as-needed the
// executable then carries no dependency on SDL2 at all. A function the engine starts to call
// without a forwarder here links SDL2 again as before: slower to start, never wrong.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include <SDL.h>

namespace {

constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

[[noreturn]] void Fail(const char* what, const char* name) {
    // Nothing of SDL can report this, and a caller cannot go on without the call it made.
    std::fprintf(stderr, "hordehaul: %s %s (%s); install SDL2 (libsdl2-2.0-0)\n", what, name, dlerror());
    std::_Exit(1);
}

void* Library() {
    static void* const handle = [] {
        void* h = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!h) Fail("cannot load", kLibraryName);
        return h;
    }();
    return handle;
}

void* Real(const char* name) {
    void* found = dlsym(Library(), name);
    if (!found) Fail("SDL2 has no", name);
    return found;
}

}  // namespace

// The declarations come from SDL's own headers, so a forwarder whose signature drifted from
// the real function fails to compile.
#define HH_SDL_FORWARD(Ret, Name, Params, Args)                                        \
    extern "C" Ret SDLCALL Name Params {                                               \
        static const auto real = reinterpret_cast<decltype(&Name)>(Real(#Name));       \
        return real Args;                                                              \
    }

HH_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
HH_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
HH_SDL_FORWARD(const char*, SDL_GetError, (void), ())
HH_SDL_FORWARD(void, SDL_ClearError, (void), ())
HH_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms))
HH_SDL_FORWARD(void*, SDL_LoadObject, (const char* sofile), (sofile))
HH_SDL_FORWARD(void*, SDL_LoadFunction, (void* handle, const char* name), (handle, name))
HH_SDL_FORWARD(void, SDL_UnloadObject, (void* handle), (handle))

HH_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
               (title, x, y, w, h, flags))
HH_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
HH_SDL_FORWARD(SDL_Window*, SDL_GetWindowFromID, (Uint32 id), (id))
HH_SDL_FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
HH_SDL_FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
HH_SDL_FORWARD(int, SDL_GetDisplayUsableBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
HH_SDL_FORWARD(const char*, SDL_GetCurrentVideoDriver, (void), ())
HH_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event))

HH_SDL_FORWARD(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
HH_SDL_FORWARD(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
HH_SDL_FORWARD(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
HH_SDL_FORWARD(int, SDL_GL_LoadLibrary, (const char* path), (path))
HH_SDL_FORWARD(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))
HH_SDL_FORWARD(void, SDL_GL_ResetAttributes, (void), ())
HH_SDL_FORWARD(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
HH_SDL_FORWARD(int, SDL_GL_SetSwapInterval, (int interval), (interval))
HH_SDL_FORWARD(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))

HH_SDL_FORWARD(SDL_Keycode, SDL_GetKeyFromName, (const char* name), (name))
HH_SDL_FORWARD(const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
HH_SDL_FORWARD(SDL_Scancode, SDL_GetScancodeFromName, (const char* name), (name))
HH_SDL_FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
HH_SDL_FORWARD(void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
HH_SDL_FORWARD(SDL_Joystick*, SDL_GameControllerGetJoystick, (SDL_GameController * gamecontroller), (gamecontroller))
HH_SDL_FORWARD(SDL_GameControllerButton, SDL_GameControllerGetButtonFromString, (const char* str), (str))
HH_SDL_FORWARD(const char*, SDL_GameControllerGetStringForButton, (SDL_GameControllerButton button), (button))
HH_SDL_FORWARD(int, SDL_GameControllerRumble,
               (SDL_GameController * gamecontroller, Uint16 low_frequency_rumble, Uint16 high_frequency_rumble,
                Uint32 duration_ms),
               (gamecontroller, low_frequency_rumble, high_frequency_rumble, duration_ms))
HH_SDL_FORWARD(SDL_JoystickID, SDL_JoystickInstanceID, (SDL_Joystick * joystick), (joystick))

HH_SDL_FORWARD(const char*, SDL_GetCurrentAudioDriver, (void), ())
HH_SDL_FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
HH_SDL_FORWARD(SDL_AudioSpec*, SDL_LoadWAV_RW,
               (SDL_RWops * src, int freesrc, SDL_AudioSpec* spec, Uint8** audio_buf, Uint32* audio_len),
               (src, freesrc, spec, audio_buf, audio_len))
HH_SDL_FORWARD(void, SDL_FreeWAV, (Uint8 * audio_buf), (audio_buf))
