/*
 * Draws two built-in pictures at construction and loads sprite files on first request. Each path
 * gets one map entry holding a texture or the reason there is none, and later requests are
 * answered from it. Returned pointers stay good while the cache lives, since entries are neither
 * removed nor reloaded.
 */
#include "engine/ui/UiTextureCache.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <stb_image.h>

#include "engine/data/DataLibrary.h"

namespace engine {

namespace {

void MakePlaceholder(UiTexture& t) {
    // Big checks in a texture large enough that filtering leaves their edges sharp.
    constexpr int n = 32, cell = 8;
    t.id = UiTextureCache::kPlaceholderId;
    t.width = t.height = n;
    t.rgba.resize(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            uint8_t* p = &t.rgba[(y * n + x) * 4];
            // Cell indices with an even sum are magenta: (8,0) gives 1, black; (8,8) gives 2,
            // magenta.
            const bool magenta = ((x / cell) + (y / cell)) % 2 == 0;
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
}

void MakeCircle(UiTexture& t) {
    constexpr int n = 128;
    t.id = UiTextureCache::kCircleId;
    t.width = t.height = n;
    t.rgba.resize(n * n * 4);
    const float r = n * 0.5f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from the pixel's centre, hence the half: at x=127, y=63 the distance is
            // about 63.5, so alpha is about 0.5 and is stored as 127.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float alpha = std::clamp(r - d, 0.0f, 1.0f);  // one pixel of soft edge
            uint8_t* p = &t.rgba[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(alpha * 255.0f + 0.5f);
        }
}

}  // namespace

UiTextureCache::UiTextureCache() {
    MakePlaceholder(_placeholder);
    MakeCircle(_circle);
}

const UiTexture* UiTextureCache::Sprite(const std::string& path, std::string& error) {
    if (auto it = _sprites.find(path); it != _sprites.end()) {
        error = it->second.error;
        return it->second.texture.get();
    }
    // Inserted before loading, so a failure below also leaves an entry for the lookup above to
    // find.
    Entry& entry = _sprites[path];
    const DataLibrary* library = DataLibrary::TryInstance();
    std::string full;
    if (!library) entry.error = "no data folder to load it from";
    else full = library->FullPath(path, entry.error);
    if (!full.empty()) {
        int w = 0, h = 0, channels = 0;
        // The last argument forces four channels, so the copy below counts w * h * 4 whatever
        // `channels` reports.
        stbi_uc* pixels = stbi_load(full.c_str(), &w, &h, &channels, 4);
        if (!pixels) {
            entry.error = std::filesystem::exists(full) ? std::string("cannot be read as a picture (") + stbi_failure_reason() + ")"
                                                        : "no such file";
        } else {
            auto texture = std::make_unique<UiTexture>();
            // Ids are taken only after a successful load; failed paths use none up.
            texture->id = _nextId++;
            texture->width = w;
            texture->height = h;
            texture->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
            stbi_image_free(pixels);
            entry.texture = std::move(texture);
        }
    }
    error = entry.error;
    return entry.texture.get();
}

}  // namespace engine
