/*
 * Keeps baked tiles under a key made of the serialised bake input, in a short in-memory list and,
 * when a folder is set, in one file per key hash. A lookup tries the list, then the file, and puts
 * what it found at the back of the list, so the front entry is the one to evict. Keys are compared
 * in full; the 64-bit hash merely names the file and checks the tile bytes. A caller looks up
 * first and, on a miss, bakes and stores the result. Lookups reorder the list and change the
 * counters without a lock, so calls must not overlap.
 */
#include "engine/nav/NavMeshCache.h"

#include <DetourAlloc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// Levels a run goes through; each entry holds its input and its tile.
constexpr size_t kMaxEntries = 8;
// Changes whenever the file layout or what goes into a bake changes.
constexpr char kMagic[8] = {'H', 'H', 'N', 'A', 'V', 'T', '0', '1'};

// The multiplication wraps modulo 2^64 by design. Empty input returns `h` unchanged.
uint64_t Fnv1a(const void* data, size_t size, uint64_t h = 1469598103934665603ull) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Copies the value's raw bytes, so T must be free of padding, whose contents could differ between
// equal values. Byte order is the machine's own.
template <typename T>
void Append(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

template <typename T>
bool ReadValue(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof(T)));
}

}  // namespace

// A value that influences the bake must be appended here, or two different inputs would share a
// key and one would get the other's tile.
std::string NavMeshCache::Key(const NavBakeInput& input) {
    std::string key;
    const NavBakeSettings& s = input.settings;
    // Floats go in by their bits, so 0 and -0 give different keys; that costs an extra bake, not a
    // wrong tile.
    for (float f : {s.agentRadius, s.agentHeight, s.cellSize, s.cellHeight, s.maxClimb, s.maxSlopeDegrees}) Append(key, f);
    // Each list is preceded by its length, so values cannot slide from one list into the next and
    // still give the same bytes.
    Append(key, static_cast<uint64_t>(input.vertices.size()));
    for (const glm::vec3& v : input.vertices) Append(key, v);
    Append(key, static_cast<uint64_t>(input.triangles.size()));
    for (int t : input.triangles) Append(key, t);
    Append(key, static_cast<uint64_t>(input.obstacles.size()));
    for (const NavObstacleVolume& o : input.obstacles) {
        Append(key, static_cast<uint64_t>(o.footprintXZ.size()));
        for (const glm::vec2& p : o.footprintXZ) Append(key, p);
        Append(key, o.minY);
        Append(key, o.maxY);
    }
    return key;
}

// The name takes 24 characters plus the terminator, which fits the 32-byte buffer. Keys with equal
// hashes share a file; ReadFile then sees another stored key and reports a miss.
std::string NavMeshCache::FilePath(const std::string& key) const {
    if (_directory.empty()) return {};
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.navtile", static_cast<unsigned long long>(Fnv1a(key.data(), key.size())));
    return (std::filesystem::path(_directory) / name).string();
}

bool NavMeshCache::Find(const std::string& key, NavTileData& out) {
    auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.key == key; });
    Entry found;
    if (it != _entries.end()) {
        // Taken out of the list here and put back at its end by Remember, which makes it the most
        // recently used.
        found = std::move(*it);
        _entries.erase(it);
    } else if (!ReadFile(key, found)) {
        ++_misses;
        return false;
    }
    // Detour will own and free this block, so it comes from Detour's allocator, and the cache
    // keeps its own copy for the next lookup.
    auto* bytes = static_cast<unsigned char*>(dtAlloc(found.tile.size(), DT_ALLOC_PERM));
    if (!bytes) {
        ++_misses;
        return false;
    }
    std::memcpy(bytes, found.tile.data(), found.tile.size());
    out.bytes.reset(bytes);
    out.size = static_cast<int>(found.tile.size());
    out.polygonCount = found.polygonCount;
    Remember(std::move(found));
    ++_hits;
    return true;
}

void NavMeshCache::Store(const std::string& key, const NavTileData& tile) {
    if (!tile.bytes || tile.size <= 0) return;
    Entry entry;
    entry.key = key;
    entry.tile.assign(tile.bytes.get(), tile.bytes.get() + tile.size);
    entry.polygonCount = tile.polygonCount;
    // Written before Remember, because the move there empties `entry`.
    WriteFile(entry);
    Remember(std::move(entry));
}

void NavMeshCache::Remember(Entry entry) {
    std::erase_if(_entries, [&](const Entry& e) { return e.key == entry.key; });
    _entries.push_back(std::move(entry));
    // One call adds at most one entry, so dropping a single one restores the limit: a ninth tile
    // pushes out the front one.
    if (_entries.size() > kMaxEntries) _entries.erase(_entries.begin());
}

// Reads the fields in the order WriteFile puts them down. On false `entry` may be partly filled
// and must be dropped.
bool NavMeshCache::ReadFile(const std::string& key, Entry& entry) const {
    const std::string path = FilePath(key);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // Anything short, foreign or for another input is simply not a hit: the bake runs.
    char magic[sizeof kMagic];
    uint64_t keySize = 0, tileSize = 0, checksum = 0;
    int32_t polygons = 0;
    if (!in.read(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0) return false;
    // The size is compared before anything is allocated, so the buffer below is sized by our own
    // key and not by the file.
    if (!ReadValue(in, keySize) || keySize != key.size()) return false;
    std::string storedKey(key.size(), '\0');
    if (!in.read(storedKey.data(), static_cast<std::streamsize>(keySize)) || storedKey != key) return false;
    // The limit is 64 * 1,048,576 = 67,108,864 bytes, tested before the resize so that a damaged
    // size cannot ask for a huge allocation.
    if (!ReadValue(in, polygons) || !ReadValue(in, tileSize) || tileSize == 0 || tileSize > (64u << 20)) return false;
    entry.tile.resize(tileSize);
    if (!in.read(reinterpret_cast<char*>(entry.tile.data()), static_cast<std::streamsize>(tileSize))) return false;
    if (!ReadValue(in, checksum) || checksum != Fnv1a(entry.tile.data(), entry.tile.size())) return false;
    entry.key = key;
    entry.polygonCount = polygons;
    return true;
}

void NavMeshCache::WriteFile(const Entry& entry) const {
    const std::string path = FilePath(entry.key);
    if (path.empty()) return;
    std::error_code ec;
    // The error code is not tested: without the folder the stream below fails to open, and that is
    // reported.
    std::filesystem::create_directories(_directory, ec);
    // Written aside and renamed over, so a crash mid-write leaves no half file to read.
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        const uint64_t keySize = entry.key.size(), tileSize = entry.tile.size();
        const int32_t polygons = entry.polygonCount;
        const uint64_t checksum = Fnv1a(entry.tile.data(), entry.tile.size());
        out.write(kMagic, sizeof kMagic);
        out.write(reinterpret_cast<const char*>(&keySize), sizeof keySize);
        out.write(entry.key.data(), static_cast<std::streamsize>(keySize));
        out.write(reinterpret_cast<const char*>(&polygons), sizeof polygons);
        out.write(reinterpret_cast<const char*>(&tileSize), sizeof tileSize);
        out.write(reinterpret_cast<const char*>(entry.tile.data()), static_cast<std::streamsize>(tileSize));
        out.write(reinterpret_cast<const char*>(&checksum), sizeof checksum);
        // Closing flushes the buffer, so a write that fails this late still shows in the test
        // below.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, ec);
            Log::Info("navigation: cannot keep the baked mesh in '" + path + "'; the level bakes again next time");
            return;
        }
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        Log::Info("navigation: cannot keep the baked mesh in '" + path + "'; the level bakes again next time");
    }
}

}  // namespace engine
