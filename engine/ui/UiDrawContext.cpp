/*
 * Queues quads for the draw list; a transparent, empty or inverted one adds neither an item nor
 * its texture.
 */
#include "engine/ui/UiDrawContext.h"

namespace engine {

void UiDrawContext::AddQuad(const UiRect& pixels, const glm::vec4& color, const UiTexture* texture, glm::vec2 uvMin,
                            glm::vec2 uvMax) {
    if (color.a <= 0.0f || pixels.max.x <= pixels.min.x || pixels.max.y <= pixels.min.y) return;
    UiDrawItem item;
    item.min = pixels.min;
    item.max = pixels.max;
    item.uvMin = uvMin;
    item.uvMax = uvMax;
    item.color = color;
    if (texture) {
        item.texture = texture->id;
        // Listed once per id, so a label's many glyphs add one atlas entry.
        if (!_out.FindTexture(texture->id)) _out.textures.push_back(texture);
    }
    _out.items.push_back(item);
}

}  // namespace engine
