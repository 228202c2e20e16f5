#pragma once
#include <glm/glm.hpp>

#include "engine/render/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiTextureCache;

/// What a UI component draws into while the draw list is built.
class UiDrawContext {
public:
    UiDrawContext(UiDrawList& out, UiTextureCache& textures) : _out(out), _textures(textures) {}

    UiTextureCache& textures() { return _textures; }
    /// A quad in screen pixels; uvMin is the texel at its top-left corner (min.x, max.y),
    /// uvMax the one at its bottom-right corner. No texture: a plain colour.
    void AddQuad(const UiRect& pixels, const glm::vec4& color, const UiTexture* texture = nullptr,
                 glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});

private:
    UiDrawList& _out;
    UiTextureCache& _textures;
};

}  // namespace engine
