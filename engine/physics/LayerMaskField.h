#pragma once
// Lets designer fields hold a LayerMask: a number (the bits), one layer name, or a list
// of layer names.
#include "engine/data/FieldIO.h"
#include "engine/physics/LayerMask.h"

namespace engine {

template <>
struct FieldIO<LayerMask> {
    static bool Read(const nlohmann::json& j, LayerMask& out, LoadContext& ctx, const std::string& pointer);
};

}  // namespace engine
