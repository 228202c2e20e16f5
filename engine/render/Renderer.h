#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct DrawList;
struct UiDrawList;

/// Draws the loaded scenes with OpenGL into the current context: the shadow map, the
/// shapes (instanced by shape), particles, then the UI on top. Windowed runs only; it
/// is made once the window's context is current.
class Renderer {
public:
    Renderer();
    ~Renderer();
    static Renderer* TryInstance() { return _instance; }

    /// Frame step 8.
    void Draw(int drawableWidth, int drawableHeight);
    /// Fills the UI's quads for each frame, drawn over the scene; the runtime hands in the
    /// UI's builder. Without one no UI is drawn. Called inside Draw, on the drawing thread.
    void SetUiSource(std::function<void(UiDrawList&)> source) { _uiSource = std::move(source); }

    /// The frame drawn so far (call after Draw, before the window presents it) as RGBA,
    /// top row first, alpha forced opaque; as large as the last Draw.
    void ReadPixels(std::vector<uint8_t>& rgba) const;
    /// Writes the drawn frame as PNG; call after Draw, before the window presents it.
    bool SaveScreenshot(const std::string& path, std::string& error) const;
    /// The GL driver's name for itself ("llvmpipe ..."), for the log.
    static std::string DriverName();

    /// False, with `initError`, when the GL resources could not be made; Draw then only
    /// clears the frame.
    bool ok() const { return _initError.empty(); }
    const std::string& initError() const { return _initError; }

    /// GL draw calls of the last frame (shadow map, scene, particles and UI together).
    int lastDrawCalls() const { return _lastDrawCalls; }
    /// What the last frame drew.
    const DrawList& lastDrawList() const;

    /// Texels along each side of the shadow map.
    static constexpr int kShadowMapSize = 1024;

private:
    struct Gpu;
    static inline Renderer* _instance = nullptr;
    std::unique_ptr<Gpu> _gpu;
    std::unique_ptr<DrawList> _list;
    std::string _initError;
    int _lastDrawCalls = 0;
    int _width = 1, _height = 1;
    std::function<void(UiDrawList&)> _uiSource;
};

}  // namespace engine
