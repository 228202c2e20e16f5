#pragma once

namespace engine {

class SceneManager;

/// Draws the loaded scenes with OpenGL into the current context. Windowed runs only.
class Renderer {
public:
    Renderer();
    ~Renderer();
    static Renderer* TryInstance() { return _instance; }
    /// Frame step 8.
    void Draw(int drawableWidth, int drawableHeight);

private:
    static inline Renderer* _instance = nullptr;
};

}  // namespace engine
