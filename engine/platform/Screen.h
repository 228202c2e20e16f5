#pragma once

namespace engine {

/// The drawable pixel size of the screen (the window, or 540 x 960 headless) and its
/// DPI scale. One pixel space for touches, UI and projection: x right, y up.
class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    /// Pixels per point: 1 on a plain desktop, 2 or 3 on a high-density display.
    static float dpiScale() { return _dpiScale; }
    static void Set(int width, int height, float dpiScale = 1.0f) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
        _dpiScale = dpiScale > 0.0f ? dpiScale : 1.0f;
    }

private:
    static inline int _width = 540;
    static inline int _height = 960;
    static inline float _dpiScale = 1.0f;
};

}  // namespace engine
