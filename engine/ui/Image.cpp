/*
 * Draws a UI picture, or a plain colour when no sprite is named, optionally fitted to the
 * picture's proportions and cut to a fill amount. Awake and SetSprite look the texture up through
 * the EventSystem's cache, and PopulateDrawList tries again while no EventSystem has existed to
 * ask. Drawing starts from the screen rect that layout left in the RectTransform, so an element
 * without layout draws nothing. Fitting comes before filling, so a fill covers part of the fitted
 * picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiObjectPath.h"
#include "engine/ui/UiTextureCache.h"

namespace engine {

void Image::Awake() {
    Graphic::Awake();
    ResolveSprite();
}

void Image::SetSprite(const std::string& path) {
    // The same path is skipped only once resolved, so a lookup that had no EventSystem can still
    // be repeated.
    if (path == _sprite && _resolved) return;
    _sprite = path;
    _resolved = false;
    ResolveSprite();
}

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void Image::ResolveSprite() {
    _texture = nullptr;
    _missingSprite = false;
    if (_sprite.empty()) {
        _resolved = true;
        return;
    }
    EventSystem* events = EventSystem::TryInstance();
    if (!events) return;  // no world yet: tried again when drawn
    // Set before the lookup, so a sprite that fails is logged once and not looked up again at each
    // draw.
    _resolved = true;
    std::string error;
    _texture = events->textures().Sprite(_sprite, error);
    if (!_texture) {
        _missingSprite = true;
        Log::Warning("Image on '" + UiObjectPath(gameObject()) + "': sprite \"" + _sprite + "\": " + error +
                     "; drawn as magenta checks");
    }
}

void Image::PopulateDrawList(UiDrawContext& draw) {
    const RectTransform* rect = rectTransform();
    if (!rect || !rect->hasLayout() || _fillAmount <= 0.0f) return;
    if (!_resolved) ResolveSprite();

    UiRect r = rect->screenRect();
    if (_missingSprite) {
        draw.AddQuad(r, glm::vec4(1.0f), &draw.textures().placeholder());
        return;
    }
    // The picture shrinks on one axis and the pivot shares out the gap. A square picture in a 200
    // by 100 rect becomes 100 by 100, and a pivot of 0.5 moves its left edge in by 50.
    if (_preserveAspect && _texture && _texture->height > 0 && r.size().y > 0.0f) {
        const float aspect = static_cast<float>(_texture->width) / static_cast<float>(_texture->height);
        const glm::vec2 size = r.size();
        glm::vec2 fitted = size;
        if (size.x / size.y > aspect) fitted.x = size.y * aspect;
        else fitted.y = size.x / aspect;
        r.min += (size - fitted) * rect->pivot();
        r.max = r.min + fitted;
    }

    glm::vec2 uvMin{0.0f}, uvMax{1.0f};
    const float f = _fillAmount;
    if (f < 1.0f) {
        const glm::vec2 size = r.size();
        // Radial fills show as horizontal ones: the game's bars are all straight.
        if (_fillMethod != FillMethod::Vertical) {
            if (_fillOrigin == 0) {
                r.max.x = r.min.x + size.x * f;
                uvMax.x = f;
            } else {
                // Quad and texture are cut by the same share, so the picture is not squeezed. At
                // 0.25 a rect from x 0 to 200 keeps 150 to 200 and shows u from 0.75 to 1.
                r.min.x = r.max.x - size.x * f;
                uvMin.x = 1.0f - f;
            }
        } else {
            // Texture rows run downwards, screen y upwards.
            if (_fillOrigin == 0) {
                r.max.y = r.min.y + size.y * f;
                uvMin.y = 1.0f - f;
            } else {
                r.min.y = r.max.y - size.y * f;
                uvMax.y = f;
            }
        }
    }
    draw.AddQuad(r, drawColor(), _texture, uvMin, uvMax);
}

namespace {

void CheckUnit(float value, LoadContext& ctx, const std::string& pointer) {
    if (value < 0.0f || value > 1.0f) ctx.Error(pointer, "must lie in 0..1, found " + std::to_string(value));
}

}  // namespace

void Image::Describe(SchemaBuilder<Image> schema) {
    Graphic::Describe(schema.As<Graphic>());
    schema.Field("sprite", &Image::_sprite)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("preserveAspect", &Image::_preserveAspect)
        .Check([](const Image& i, LoadContext& ctx, const std::string& p) {
            CheckUnit(i._fillAmount, ctx, p + "/fillAmount");
            if (i._fillOrigin < 0 || i._fillOrigin > 1) ctx.Error(p + "/fillOrigin", "must be 0 or 1");
        });
}

}  // namespace engine
