#include "engine/window/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
// On X11, SDL video opens D-Bus (screensaver, input methods), and libdbus keeps a buffer
// LeakSanitizer sees no pointer to. It is not ours to free, so sanitized runs (the test
// build) do not report it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif

namespace engine {

namespace {


struct ContextKind {
    int profile;
    int major;
    int minor;
    const char* name;
};
// Desktop GL first; phones and some drivers only offer GLES, which the shaders also fit.
constexpr ContextKind kContextKinds[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, "GL 3.3 core"},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, "GLES 3.0"},
};

void SetContextAttributes(const ContextKind& kind) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

/// Shrinks a window that would not fit the display, keeping its shape (a portrait
/// window on a landscape laptop screen).
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
    const float scale = std::min({1.0f, usable.w / static_cast<float>(width), usable.h / static_cast<float>(height)});
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
}

/// SDL video comes up with the first window and stays up for the process: closing it
/// unloads Mesa's driver, which leaks on the way out, and the next window (tests open
/// many) would pay for loading it again.
bool InitVideoOnce(std::string& error) {
    static bool up = false;
    if (up) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    up = true;
    // Gamepads are a finger source; without them the game still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("no gamepad support: ") + SDL_GetError());
    return true;
}

}  // namespace

std::unique_ptr<Window> Window::Open(int width, int height, std::string& error) {
    if (!InitVideoOnce(error)) return nullptr;
    std::unique_ptr<Window> window(new Window());
    // Off screen there is no display to fit, and screenshots want the size asked for.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) FitToDisplay(width, height);
    std::string reasons;
    for (const ContextKind& kind : kContextKinds) {
        SetContextAttributes(kind);
        window->_window = SDL_CreateWindow("Horde Haul", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                           SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window->_window) {
            reasons += std::string(reasons.empty() ? "" : "; ") + "window: " + SDL_GetError();
            break;  // a window that cannot be made at all will not appear with another context kind
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context) {
            window->_contextDescription = kind.name;
            break;
        }
        reasons += std::string(reasons.empty() ? "" : "; ") + kind.name + ": " + SDL_GetError();
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    if (!window->_context) {
        error = reasons.empty() ? "no GL context" : reasons;
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    // Hold the GL library for the process like SDL video itself, so closing this window
    // does not unload the driver.
    static bool libraryHeld = false;
    if (!libraryHeld) libraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    window->RefreshDrawableSize();
    Log::Info("window " + std::to_string(window->_drawableWidth) + " x " + std::to_string(window->_drawableHeight) +
              " pixels, " + window->_contextDescription);
    return window;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
}

void Window::RefreshDrawableSize() {
    int pointsW = 0, pointsH = 0;
    SDL_GetWindowSize(_window, &pointsW, &pointsH);
    SDL_GL_GetDrawableSize(_window, &_drawableWidth, &_drawableHeight);
    if (_drawableWidth <= 0 || _drawableHeight <= 0) {
        _drawableWidth = std::max(pointsW, 1);
        _drawableHeight = std::max(pointsH, 1);
    }
    const float dpiScale = pointsW > 0 ? static_cast<float>(_drawableWidth) / static_cast<float>(pointsW) : 1.0f;
    Screen::Set(_drawableWidth, _drawableHeight, dpiScale);
    if (TouchInput* touch = TouchInput::TryInstance()) {
        touch->SetScreenSize(_drawableWidth, _drawableHeight);
        touch->SetDpiScale(dpiScale);
    }
}

void Window::SetFullscreen(bool fullscreen) {
    if (SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("fullscreen toggle failed: ") + SDL_GetError());
        return;
    }
    _fullscreen = fullscreen;
    RefreshDrawableSize();
}

bool Window::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (TouchInput* touch = TouchInput::TryInstance()) touch->HandleSdlEvent(event);
        if (KeyInput* keys = KeyInput::TryInstance()) keys->HandleSdlEvent(event);
        switch (event.type) {
            case SDL_QUIT:
                _quit = true;
                break;
            case SDL_KEYDOWN:
                if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!_fullscreen);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        RefreshDrawableSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        _minimized = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        _minimized = false;
                        RefreshDrawableSize();
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        _quit = true;
                        break;
                }
                break;
        }
    }
    // Nothing is drawn or swapped while minimised, so nothing else would slow the loop.
    if (_minimized && !_quit) SDL_Delay(10);
    return !_quit;
}

void Window::Present() {
    const int interval = Application::vSyncCount() > 0 ? 1 : 0;
    if (interval != _swapInterval) {
        _swapInterval = interval;
        if (SDL_GL_SetSwapInterval(interval) != 0 && interval == 1)
            Log::Warning(std::string("vsync unavailable: ") + SDL_GetError());
    }
    SDL_GL_SwapWindow(_window);
}

}  // namespace engine
