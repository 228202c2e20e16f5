#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

/// The SDL window with its GL context (GL 3.3 core, or GLES 3.0 where that is all there
/// is), made through SDL alone: drawing and reading the frame back are render's.
/// Windowed runs only. Every size it reports is in drawable pixels, which differ from
/// window points on high-density displays.
class Window {
public:
    /// Null with `error` set when no display or GL context can be had. Publishes the
    /// drawable size to Screen and the touch library.
    static std::unique_ptr<Window> Open(int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Feeds every SDL event to the touch library and the key input, and handles quit, F11 (fullscreen),
    /// resizes and minimising; false once the player asked to quit.
    bool PumpEvents();
    /// Shows the drawn frame, waiting for the display when Application asks for vsync.
    void Present();
    /// While minimised nothing is drawn.
    bool minimized() const { return _minimized; }
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    bool fullscreen() const { return _fullscreen; }
    void SetFullscreen(bool fullscreen);
    /// "GL 3.3 core" or "GLES 3.0": the kind of context SDL gave.
    const std::string& contextDescription() const { return _contextDescription; }

private:
    Window() = default;
    void RefreshDrawableSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _minimized = false;
    bool _fullscreen = false;
    bool _quit = false;
    int _swapInterval = -1;
    int _drawableWidth = 540;
    int _drawableHeight = 960;
    std::string _contextDescription;
};

}  // namespace engine
