/*
 * Loads a TrueType file, packs its glyphs into one atlas with stb_truetype and lays out text with
 * them. Loading fills the metrics, atlas and glyph map at the baked size; the const methods
 * afterwards only read them. Callers decode UTF-8 to code points, wrap those into index ranges,
 * then measure or draw each range. Measuring uses the same glyph lookup as drawing, so widths
 * agree with what is drawn, including '?' for characters the atlas lacks.
 */
#include "engine/ui/UiFont.h"

#include <fstream>
#include <iterator>
#include <memory>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include "engine/ui/UiTextureCache.h"

namespace engine {

namespace {
constexpr int kAtlasSize = 1024;
// Beyond Latin-1: the punctuation and symbols that labels tend to use.
const int kExtraCodepoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC,
                                0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2713, 0x2715, 0x00D7};
}  // namespace

const UiFont* UiFont::Default(std::string& error) {
    static std::unique_ptr<UiFont> font;
    static std::string loadError;
    static bool tried = false;
    // One attempt per process: a failure is remembered, and later calls return null with the same
    // message without touching the file again.
    if (!tried) {
        tried = true;
        auto f = std::make_unique<UiFont>();
        // The font is published only after a full load, so callers never see a half-filled one.
        if (f->Load(kDefaultPath, loadError)) font = std::move(f);
    }
    error = loadError;
    return font.get();
}

bool UiFont::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "font " + path + " cannot be read (install fonts-dejavu-core)";
        return false;
    }
    std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        error = "font " + path + " is not a TrueType font";
        return false;
    }
    const float emScale = stbtt_ScaleForMappingEmToPixels(&info, _bakedSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    _ascent = ascent * emScale;
    // TrueType descent is normally negative, which is why Descent() flips its sign and
    // LineHeight() subtracts it.
    _descent = descent * emScale;
    _lineGap = lineGap * emScale;

    std::vector<int> codepoints;
    for (int c = 32; c < 127; ++c) codepoints.push_back(c);
    for (int c = 160; c < 256; ++c) codepoints.push_back(c);
    // Codes below 256 are skipped because the loops above cover them: 0x00D7 is in the list but
    // already added. Codes the font has no glyph for are left out, so Find answers them with '?'.
    for (int c : kExtraCodepoints)
        if (c >= 256 && stbtt_FindGlyphIndex(&info, c) != 0) codepoints.push_back(c);
    std::vector<stbtt_packedchar> packed(codepoints.size());

    std::vector<unsigned char> alpha(kAtlasSize * kAtlasSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        error = "font " + path + ": cannot start the glyph atlas";
        return false;
    }
    stbtt_pack_range range{};
    // Marks the size as an em size, matching the em scale used for the metrics above; a plain
    // number would mean ascent-to-descent height.
    range.font_size = STBTT_POINT_SIZE(_bakedSize);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    range.chardata_for_range = packed.data();
    const int fitted = stbtt_PackFontRanges(&pack, ttf.data(), 0, &range, 1);
    stbtt_PackEnd(&pack);
    if (!fitted) {
        error = "font " + path + ": the glyphs do not fit the atlas";
        return false;
    }

    _atlas.id = UiTextureCache::kFontAtlasId;
    _atlas.width = _atlas.height = kAtlasSize;
    // White everywhere with the glyph coverage in alpha, so the quad's colour alone tints the
    // text.
    _atlas.rgba.assign(alpha.size() * 4, 255);
    for (size_t i = 0; i < alpha.size(); ++i) _atlas.rgba[i * 4 + 3] = alpha[i];
    const float inv = 1.0f / kAtlasSize;
    for (size_t i = 0; i < codepoints.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        Glyph g;
        g.x0 = p.xoff;
        g.y0 = p.yoff;
        g.x1 = p.xoff2;
        g.y1 = p.yoff2;
        g.u0 = p.x0 * inv;
        g.v0 = p.y0 * inv;
        g.u1 = p.x1 * inv;
        g.v1 = p.y1 * inv;
        g.advance = p.xadvance;
        _glyphs[static_cast<char32_t>(codepoints[i])] = g;
    }
    // '?' is code 63, inside the first loop's range, so at() finds it.
    _missing = _glyphs.at(U'?');
    return true;
}

const UiFont::Glyph& UiFont::Find(char32_t c) const {
    auto it = _glyphs.find(c);
    return it != _glyphs.end() ? it->second : _missing;
}

float UiFont::Measure(std::u32string_view text, float pixelSize) const {
    float width = 0.0f;
    // Sums advances without kerning, just as the drawing pen moves.
    for (char32_t c : text) width += Find(c).advance;
    return width * pixelSize / _bakedSize;
}

std::vector<std::pair<size_t, size_t>> UiFont::WrapLines(std::u32string_view text, float pixelSize, float maxWidth) const {
    std::vector<std::pair<size_t, size_t>> lines;
    auto trimmedEnd = [&](size_t begin, size_t end) {
        while (end > begin && text[end - 1] == U' ') --end;
        return end;
    };
    size_t lineBegin = 0;
    while (true) {
        size_t newline = text.find(U'\n', lineBegin);
        const size_t paragraphEnd = newline == std::u32string_view::npos ? text.size() : newline;
        if (maxWidth <= 0.0f) {
            lines.emplace_back(lineBegin, trimmedEnd(lineBegin, paragraphEnd));
        } else {
            size_t begin = lineBegin;
            while (true) {
                // Greedy: take words while the line still fits.
                size_t end = begin;
                // For "aa bb cc" with room for "aa bb", best goes to 2, then 5; 8 is too wide, so
                // the line is [0, 5) and the next begins at 6, past the space.
                size_t best = std::u32string_view::npos;
                while (end < paragraphEnd) {
                    size_t wordEnd = end;
                    while (wordEnd < paragraphEnd && text[wordEnd] == U' ') ++wordEnd;
                    while (wordEnd < paragraphEnd && text[wordEnd] != U' ') ++wordEnd;
                    // The first word is taken unmeasured. Without that, a word wider than maxWidth
                    // would never be consumed and the loop would not end.
                    if (best != std::u32string_view::npos && Measure(text.substr(begin, wordEnd - begin), pixelSize) > maxWidth) break;
                    best = wordEnd;
                    end = wordEnd;
                }
                // Reached only for an empty paragraph, which still yields one empty line.
                if (best == std::u32string_view::npos) best = paragraphEnd;
                lines.emplace_back(begin, trimmedEnd(begin, best));
                begin = best;
                while (begin < paragraphEnd && text[begin] == U' ') ++begin;
                if (begin >= paragraphEnd) break;
            }
        }
        if (newline == std::u32string_view::npos) break;
        // A newline at the very end leaves one more empty paragraph, so "a\n" gives two lines.
        lineBegin = newline + 1;
    }
    return lines;
}

std::u32string UiFont::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(U'?');  // a stray byte: shown, never skipped silently
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits. For E2 82 AC, E2 gives 2, then 82 makes it 0x82 and
        // AC makes it 0x20AC, the euro sign.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (cont & 0x3F);
        }
        out.push_back(ok ? c : U'?');
        // After a bad sequence only the lead byte is consumed, so a valid character right behind
        // it is still decoded.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

}  // namespace engine
