/*
 * Reads a layer mask from JSON in one of three forms, resolving names through
 * LayerMask::NameToLayer, and writes the result only once the whole value has been accepted.
 */
#include "engine/physics/LayerMaskField.h"

#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"

namespace engine {

bool FieldIO<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx, const std::string& p) {
    if (j.is_number_integer()) {
        // The cast keeps the low 32 bits, so -1 becomes 0xFFFFFFFF, every layer.
        out = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
        return true;
    }
    auto layerBit = [&](const nlohmann::json& name, const std::string& pointer, uint32_t& bits) {
        if (!name.is_string()) return ctx.TypeError(pointer, "a layer name", name);
        const int layer = LayerMask::NameToLayer(name.get<std::string>());
        if (layer < 0) return ctx.Error(pointer, "unknown layer \"" + name.get<std::string>() + "\"");
        bits |= 1u << layer;
        return true;
    };
    uint32_t bits = 0;
    if (j.is_string()) {
        if (!layerBit(j, p, bits)) return false;
    } else if (j.is_array()) {
        bool ok = true;
        // Unlike &&, &= still calls layerBit after a bad entry, so each one is reported under its
        // own index. An empty list yields mask 0.
        for (size_t i = 0; i < j.size(); ++i) ok &= layerBit(j[i], p + "/" + std::to_string(i), bits);
        if (!ok) return false;
    } else {
        return ctx.TypeError(p, "a layer mask (a number, a layer name or a list of names)", j);
    }
    out = LayerMask(bits);
    return true;
}

}  // namespace engine
