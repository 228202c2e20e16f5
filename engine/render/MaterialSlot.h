#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class LoadContext;
struct Material;

/// Reads one material slot as renderers write it in data: a material asset path, a
/// material written inline, or null. Components that keep spare materials (a hit flash)
/// read them the same way.
bool ReadMaterialSlot(const nlohmann::json& j, std::shared_ptr<const Material>& out, LoadContext& ctx, const std::string& p);

}  // namespace engine
