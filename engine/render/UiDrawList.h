#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// The quads the UI hands the renderer each frame: built by the UI (BuildUiDrawList),
// drawn by render's UI pass, so render never reaches into the UI.

/// A CPU-side RGBA8 picture the UI draws with (a sprite, the font atlas). The renderer
/// uploads it and re-uploads when `version` changes.
struct UiTexture {
    int id = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // top row first, as stb_image loads
    uint64_t version = 1;
};

/// One textured, tinted rectangle in screen pixels (x right, y up), drawn in list order.
/// uvMin is the texel at the top-left corner (min.x, max.y), uvMax at the bottom-right.
struct UiDrawItem {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 uvMin{0.0f, 0.0f};  // uv (0,0) is the top-left texel of the texture
    glm::vec2 uvMax{1.0f, 1.0f};
    glm::vec4 color{1.0f};
    int texture = 0;  // 0: plain colour, no texture
};

struct UiDrawList {
    std::vector<UiDrawItem> items;
    /// Textures by id that items refer to; owned by the UI, valid until the next build.
    std::vector<const UiTexture*> textures;
    const UiTexture* FindTexture(int id) const {
        for (const UiTexture* t : textures)
            if (t && t->id == id) return t;
        return nullptr;
    }
};

}  // namespace engine
