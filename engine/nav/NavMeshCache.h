#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBaker.h"

namespace engine {

/// Baked tiles by the input that made them, so opening a level again (a restart, a
/// switch back, the next start of the game) skips the bake. The key is the whole bake
/// input, compared byte for byte: any change to a surface, an obstacle or a setting is
/// a miss, never a stale mesh. Kept in memory for the run and, when given a folder, in
/// files there; a file is used only if its input matches and its tile's checksum holds.
class NavMeshCache {
public:
    /// The bytes that identify a bake: settings, triangles and obstacles, as baked.
    static std::string Key(const NavBakeInput& input);

    /// Empty: memory only.
    void SetDirectory(std::string directory) { _directory = std::move(directory); }
    const std::string& directory() const { return _directory; }

    /// A copy of the tile baked from `key`, allocated the way Detour frees it.
    bool Find(const std::string& key, NavTileData& out);
    void Store(const std::string& key, const NavTileData& tile);

    int hits() const { return _hits; }
    int misses() const { return _misses; }
    /// The file a key is kept in (whether or not it exists), or empty without a folder.
    std::string FilePath(const std::string& key) const;

private:
    struct Entry {
        std::string key;
        std::vector<unsigned char> tile;
        int polygonCount = 0;
    };
    bool ReadFile(const std::string& key, Entry& entry) const;
    void WriteFile(const Entry& entry) const;
    void Remember(Entry entry);

    std::string _directory;
    std::vector<Entry> _entries;  // the most recently used last
    int _hits = 0;
    int _misses = 0;
};

}  // namespace engine
