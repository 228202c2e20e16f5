#include <epoxy/gl.h>

#include "engine/render/UiPass.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so without this
    // line the texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Clamps before scaling so an out-of-range tint cannot wrap around: 1.5 gives 255, and 0.5 gives
// 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

UiPass::~UiPass() {
    for (auto& [id, t] : _textures) glDeleteTextures(1, &t.texture);
    if (_white) glDeleteTextures(1, &_white);
    if (_missing) glDeleteTextures(1, &_missing);
    if (_vbo) glDeleteBuffers(1, &_vbo);
    if (_vao) glDeleteVertexArrays(1, &_vao);
}

bool UiPass::Init(std::string& error) {
    // Built first, so a shader error returns before any texture or buffer is made.
    if (!_program.Build("ui", shaders::kUiVertex, shaders::kUiFragment, error)) return false;
    _screenSizeUniform = _program.Uniform("uScreenSize");
    _program.Use();
    glUniform1i(_program.Uniform("uTexture"), 0);

    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t magenta[4] = {255, 0, 255, 255};
    _white = MakeTexture(1, 1, white);
    _missing = MakeTexture(1, 1, magenta);

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps bytes 0..255 to 0..1 for the shader, so a vertex carries its colour in four
    // bytes instead of four floats.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    return true;
}

GLuint UiPass::TextureFor(const UiDrawList& list, int id) {
    if (id == 0) return _white;
    const UiTexture* source = list.FindTexture(id);
    // GL reads width * height * 4 bytes from the pointer, so a shorter buffer would be read past
    // its end; a 64x32 texture needs exactly 8192. The cast makes the product size_t rather than
    // int.
    const bool sound = source && source->width > 0 && source->height > 0 &&
                       source->rgba.size() == static_cast<size_t>(source->width) * source->height * 4;
    if (!sound) {
        // This runs for every item of every frame, so each bad id is logged just once per pass.
        if (std::find(_warnedMissing.begin(), _warnedMissing.end(), id) == _warnedMissing.end()) {
            _warnedMissing.push_back(id);
            Log::Warning("UI texture " + std::to_string(id) +
                         (source ? " has no pixels of its stated size" : " is not in the draw list") + "; drawing it magenta");
        }
        return _missing;
    }
    // A new id gets an entry with texture 0, which fails both tests below and ends in MakeTexture.
    Uploaded& up = _textures[id];
    up.used = true;
    if (up.texture && up.version == source->version && up.width == source->width && up.height == source->height)
        return up.texture;
    // Same size but new version: the pixels are overwritten in place and the GL name stays. A
    // changed size needs a new texture.
    if (up.texture && up.width == source->width && up.height == source->height) {
        glBindTexture(GL_TEXTURE_2D, up.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source->width, source->height, GL_RGBA, GL_UNSIGNED_BYTE,
                        source->rgba.data());
    } else {
        if (up.texture) glDeleteTextures(1, &up.texture);
        // Rows go up top row first, so uv (0,0) lands on the top-left texel as the list promises.
        up.texture = MakeTexture(source->width, source->height, source->rgba.data());
    }
    up.version = source->version;
    up.width = source->width;
    up.height = source->height;
    return up.texture;
}

int UiPass::Draw(const UiDrawList& list, int width, int height) {
    for (auto& [id, t] : _textures) t.used = false;
    int calls = 0;
    if (!list.items.empty() && _program.ok()) {
        _vertices.clear();
        _vertices.reserve(list.items.size() * 6);
        struct Run {
            GLuint texture;
            int first;
            int count;
        };
        std::vector<Run> runs;
        for (const UiDrawItem& item : list.items) {
            const GLuint texture = TextureFor(list, item.texture);
            const uint8_t r = ToByte(item.color.r), g = ToByte(item.color.g), b = ToByte(item.color.b), a = ToByte(item.color.a);
            const Vertex bl{item.min.x, item.min.y, item.uvMin.x, item.uvMax.y, r, g, b, a};
            const Vertex br{item.max.x, item.min.y, item.uvMax.x, item.uvMax.y, r, g, b, a};
            const Vertex tr{item.max.x, item.max.y, item.uvMax.x, item.uvMin.y, r, g, b, a};
            const Vertex tl{item.min.x, item.max.y, item.uvMin.x, item.uvMin.y, r, g, b, a};
            const int first = static_cast<int>(_vertices.size());
            // Two triangles per quad, without an index buffer.
            _vertices.insert(_vertices.end(), {bl, br, tr, bl, tr, tl});
            // Only neighbours merge, because joining items further apart would change what covers
            // what. Textures A, A, B, A give three runs, starting at vertices 0, 12 and 18.
            if (!runs.empty() && runs.back().texture == texture)
                runs.back().count += 6;
            else
                runs.push_back({texture, first, 6});
        }

        _program.Use();
        glUniform2f(_screenSizeUniform, static_cast<float>(width), static_cast<float>(height));
        // Draw does not restore these states, so whatever draws next must set its own.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75, where the colour factors would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindVertexArray(_vao);
        glBindBuffer(GL_ARRAY_BUFFER, _vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)), _vertices.data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        for (const Run& run : runs) {
            glBindTexture(GL_TEXTURE_2D, run.texture);
            glDrawArrays(GL_TRIANGLES, run.first, run.count);
            ++calls;
        }
        glBindVertexArray(0);
    }
    // A texture the UI stopped drawing is let go; it comes back on its next use.
    for (auto it = _textures.begin(); it != _textures.end();) {
        // After an empty list no entry is marked, so every cached texture goes.
        if (it->second.used) {
            ++it;
        } else {
            glDeleteTextures(1, &it->second.texture);
            it = _textures.erase(it);
        }
    }
    return calls;
}

}  // namespace engine
