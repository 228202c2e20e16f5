#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/render/GlProgram.h"
#include "engine/render/UiDrawList.h"

namespace engine {

/// Draws a UiDrawList over the frame: textured, tinted quads in screen pixels (y up),
/// in list order, alpha blended. Neighbouring items on one texture share a draw call.
/// Needs a current GL context.
class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    bool Init(std::string& error);
    /// Returns the draw calls it made.
    int Draw(const UiDrawList& list, int width, int height);
    /// GL textures held for UI textures (uploads stay until the id goes unused).
    int textureCount() const { return static_cast<int>(_textures.size()); }

private:
    struct Uploaded {
        unsigned int texture = 0;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        bool used = false;
    };
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    unsigned int TextureFor(const UiDrawList& list, int id);

    GlProgram _program;
    int _screenSizeUniform = -1;
    unsigned int _vao = 0;
    unsigned int _vbo = 0;
    unsigned int _white = 0;    // texture id 0: plain colour
    unsigned int _missing = 0;  // an id the list does not hold: magenta
    std::map<int, Uploaded> _textures;
    std::vector<int> _warnedMissing;
    std::vector<Vertex> _vertices;
};

}  // namespace engine
