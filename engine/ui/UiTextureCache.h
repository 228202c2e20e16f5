#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/UiDrawList.h"

namespace engine {

/// The pictures the UI draws with, loaded once per world. Ids 1 to 15 are the UI's own
/// (the font atlas is 1); sprites count up from 16.
class UiTextureCache {
public:
    static constexpr int kFontAtlasId = 1;
    static constexpr int kPlaceholderId = 2;
    static constexpr int kCircleId = 3;

    UiTextureCache();

    /// A picture file named relative to the data folder ("sprites/coin.png"), loaded
    /// once. Null, with the reason in `error`, when it cannot be loaded (asked again,
    /// it fails again without touching the disk).
    const UiTexture* Sprite(const std::string& path, std::string& error);
    /// Magenta and black checks: what a missing picture is drawn with.
    const UiTexture& placeholder() const { return _placeholder; }
    /// A white disc with a soft edge: the joystick's look when it has no pictures.
    const UiTexture& circle() const { return _circle; }

private:
    struct Entry {
        std::unique_ptr<UiTexture> texture;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> _sprites;
    UiTexture _placeholder;
    UiTexture _circle;
    int _nextId = 16;
};

}  // namespace engine
