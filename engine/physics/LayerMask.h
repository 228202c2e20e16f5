#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// A set of layers as bits (bit n = layer n), as queries and designer fields take them.
/// Names resolve through the running PhysicsWorld's layer names.
struct LayerMask {
    static constexpr uint32_t kEverything = 0xFFFFFFFFu;

    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0; }

    /// -1 for a name no layer carries.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    /// Unknown names add nothing.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
