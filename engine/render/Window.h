#pragma once
#include <memory>
#include <string>

namespace engine {

/// The SDL window with its GL context. Windowed runs only.
class Window {
public:
    /// Null with `error` set when no display can be opened.
    static std::unique_ptr<Window> Open(int width, int height, std::string& error);
    ~Window();

    /// Feeds SDL events to the touch library; false once the player asked to quit.
    bool PumpEvents();
    void Present();
    bool minimized() const { return _minimized; }
    int drawableWidth() const { return _drawableWidth; }
    int drawableHeight() const { return _drawableHeight; }
    /// Writes the last drawn frame as PNG; call after Draw, before Present.
    bool SaveScreenshot(const std::string& path, std::string& error);

private:
    Window() = default;
    bool _minimized = false;
    int _drawableWidth = 540;
    int _drawableHeight = 960;
};

}  // namespace engine
