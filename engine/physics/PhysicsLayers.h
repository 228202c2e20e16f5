#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The 32 layer names and which layer pairs may touch. Every pair touches until told otherwise.
class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    PhysicsLayers();

    void SetName(int layer, std::string name);
    /// Empty for an unnamed or out-of-range layer.
    const std::string& Name(int layer) const;
    /// -1 when no layer has that name.
    int Find(std::string_view name) const;

    void SetIgnore(int a, int b, bool ignore);
    bool Ignores(int a, int b) const;
    /// Every pair touches again.
    void ClearIgnores();
    /// The layers that `layer` touches, as a bit mask (Bullet's collision mask of its objects).
    uint32_t CollisionMask(int layer) const { return layer >= 0 && layer < kCount ? _rows[layer] : 0u; }
    /// Changes with every matrix edit, so objects refilter only when something changed.
    uint64_t matrixVersion() const { return _matrixVersion; }

private:
    std::array<std::string, kCount> _names;
    std::array<uint32_t, kCount> _rows;
    uint64_t _matrixVersion = 0;
};

}  // namespace engine
