#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/UiDrawList.h"

namespace engine {

/// The UI's font: DejaVu Sans baked once per process into an atlas at one size; text of
/// any size scales the baked glyphs. Sizes are em sizes, as font sizes usually are.
class UiFont {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    /// The shared font, or null when the font file cannot be loaded (`error` says why).
    static const UiFont* Default(std::string& error);

    struct Glyph {
        // Quad corners at the baked size, relative to the pen on the baseline, y down.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // Atlas corners, (0,0) top-left.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    const UiTexture& atlas() const { return _atlas; }
    float bakedSize() const { return _bakedSize; }
    /// Above the baseline, at `pixelSize`.
    float Ascent(float pixelSize) const { return _ascent * pixelSize / _bakedSize; }
    /// Below the baseline (positive), at `pixelSize`.
    float Descent(float pixelSize) const { return -_descent * pixelSize / _bakedSize; }
    float LineHeight(float pixelSize) const { return (_ascent - _descent + _lineGap) * pixelSize / _bakedSize; }
    /// Characters the atlas lacks come back as '?'.
    const Glyph& Find(char32_t c) const;
    float Measure(std::u32string_view text, float pixelSize) const;

    /// Breaks `text` into lines at newlines and, with maxWidth > 0, at spaces so each
    /// line fits (a word longer than the width keeps a line of its own). Pairs of
    /// [begin, end) indices, trailing spaces dropped.
    std::vector<std::pair<size_t, size_t>> WrapLines(std::u32string_view text, float pixelSize, float maxWidth) const;

    static std::u32string DecodeUtf8(std::string_view text);

private:
    bool Load(const std::string& path, std::string& error);

    UiTexture _atlas;
    float _bakedSize = 48.0f;
    float _ascent = 0, _descent = 0, _lineGap = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
    Glyph _missing;
};

}  // namespace engine
