#pragma once
#include <memory>
#include <string>

namespace engine {

struct DrawList;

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
};

}  // namespace engine
