/*
 * Turns a label's UTF-8 string into glyph quads on the UI draw list. Drawing decodes the string,
 * settles a size in canvas units, scales it to screen pixels, wraps at that pixel size and walks a
 * pen along each line. The best-fit search wraps and measures the same way, but in canvas units
 * against the unscaled rect, and runs again on each call because no result is kept. Font access
 * goes through one getter, which logs a missing font once per label.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiObjectPath.h"
#include "engine/ui/UiTextureCache.h"

namespace engine {

Text::Text() {
    _raycastTarget = false;
    _color = {0.196f, 0.196f, 0.196f, 1.0f};
}

// Keeps 1 <= minSize <= maxSize, the range the best-fit search relies on: sizes 0 and -5 become 1
// and 1.
void Text::SetBestFit(bool on, int minSize, int maxSize) {
    _bestFit = on;
    _minSize = std::max(1, minSize);
    _maxSize = std::max(_minSize, maxSize);
}

const UiFont* Text::Font() const {
    std::string error;
    const UiFont* font = UiFont::Default(error);
    if (!font && !_reportedFont) {
        _reportedFont = true;
        Log::Error("Text on '" + UiObjectPath(gameObject()) + "': " + error + "; drawn as magenta checks");
    }
    return font;
}

bool Text::Fits(const UiFont& font, int size, glm::vec2 box) const {
    const std::u32string text = UiFont::DecodeUtf8(_text);
    const float px = static_cast<float>(size);
    const auto lines = font.WrapLines(text, px, _wordWrap ? box.x : 0.0f);
    // With wrapping on, only a word wider than the box can fail here; without it, any long line
    // can.
    for (const auto& [begin, end] : lines)
        if (font.Measure(std::u32string_view(text).substr(begin, end - begin), px) > box.x) return false;
    // Three lines take two line heights plus one ascent and one descent. WrapLines returns at
    // least one line even for empty text, so size() - 1 cannot wrap around.
    const float height = (lines.size() - 1) * font.LineHeight(px) * _lineSpacing + font.Ascent(px) + font.Descent(px);
    return height <= box.y;
}

int Text::ResolvedFontSize() const {
    if (!_bestFit) return _fontSize;
    const RectTransform* rect = rectTransform();
    const UiFont* font = Font();
    if (!rect || !font) return _fontSize;
    const glm::vec2 box = rect->rect().size();
    int lo = _minSize, hi = _maxSize;
    // When even the smallest size is too big it is used anyway, and the text spills out of the
    // rect.
    if (!Fits(*font, lo, box)) return lo;
    while (lo < hi) {  // the largest size that fits
        // Rounds up so the range always shrinks: with lo 10 and hi 11, rounding down would test 10
        // forever.
        const int mid = (lo + hi + 1) / 2;
        if (Fits(*font, mid, box)) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

float Text::preferredWidth() const {
    const UiFont* font = Font();
    if (!font) return 0.0f;
    const std::u32string text = UiFont::DecodeUtf8(_text);
    const float px = static_cast<float>(ResolvedFontSize());
    float widest = 0.0f;
    for (const auto& [begin, end] : font->WrapLines(text, px, 0.0f))
        widest = std::max(widest, font->Measure(std::u32string_view(text).substr(begin, end - begin), px));
    return widest;
}

void Text::PopulateDrawList(UiDrawContext& draw) {
    const RectTransform* rect = rectTransform();
    // Empty labels leave before the font is asked for, so they never log a missing one.
    if (!rect || !rect->hasLayout() || _text.empty()) return;
    const UiRect r = rect->screenRect();
    const UiFont* font = Font();
    if (!font) {
        draw.AddQuad(r, glm::vec4(1.0f), &draw.textures().placeholder());
        return;
    }
    const std::u32string text = UiFont::DecodeUtf8(_text);
    const std::u32string_view view(text);
    // A mirrored rect has a negative scale; the glyph size must stay positive.
    const float px = static_cast<float>(ResolvedFontSize()) * std::abs(rect->screenScale().y);
    if (px < 0.5f) return;
    const auto lines = font->WrapLines(view, px, _wordWrap ? r.size().x : 0.0f);
    const float lineHeight = font->LineHeight(px) * _lineSpacing;
    const float block = (lines.size() - 1) * lineHeight + font->Ascent(px) + font->Descent(px);
    const glm::vec2 align = AlignmentFromTop(_alignment);
    // Screen y grows upwards. In a rect 100 high, a block of 40 aligned to the middle starts (100
    // - 40) * 0.5 = 30 below the top edge.
    const float top = r.max.y - (r.size().y - block) * align.y;
    const float k = px / font->bakedSize();
    const glm::vec4 color = drawColor();
    const UiTexture& atlas = font->atlas();

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::u32string_view line = view.substr(lines[i].first, lines[i].second - lines[i].first);
        const float width = font->Measure(line, px);
        // Whole pixels for the pen start and baseline keep glyphs crisp.
        float pen = std::round(r.min.x + (r.size().x - width) * align.x);
        const float baseline = std::round(top - font->Ascent(px) - static_cast<float>(i) * lineHeight);
        for (char32_t c : line) {
            const UiFont::Glyph& g = font->Find(c);
            // A glyph without area draws nothing but still moves the pen.
            if (g.x1 > g.x0 && g.y1 > g.y0) {
                // Glyph y runs down and screen y up, so g.y1 gives the quad's lower edge and g.y0
                // its upper one.
                UiRect quad{{pen + g.x0 * k, baseline - g.y1 * k}, {pen + g.x1 * k, baseline - g.y0 * k}};
                draw.AddQuad(quad, color, &atlas, {g.u0, g.v0}, {g.u1, g.v1});
            }
            pen += g.advance * k;
        }
    }
}

void Text::Describe(SchemaBuilder<Text> schema) {
    Graphic::Describe(schema.As<Graphic>());
    schema.Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Field("wordWrap", &Text::_wordWrap)
        .Field("bestFit", &Text::_bestFit)
        .Field("minSize", &Text::_minSize)
        .Field("maxSize", &Text::_maxSize)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Check([](const Text& t, LoadContext& ctx, const std::string& p) {
            if (t._fontSize <= 0) ctx.Error(p + "/fontSize", "must be positive");
            // The fields are bound directly, past the clamping in the setters. The range is
            // checked only with best fit on, since nothing else reads it.
            if (t._bestFit && (t._minSize <= 0 || t._maxSize < t._minSize))
                ctx.Error(p + "/maxSize", "best fit needs 0 < minSize <= maxSize");
        });
}

}  // namespace engine
