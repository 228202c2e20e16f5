#include "game/core/DataFault.h"

#include <set>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiObjectPath.h"

namespace {
std::set<std::string>& Said() {
    static std::set<std::string> said;
    return said;
}
}  // namespace

void DataFault::LogOnce(const engine::GameObject& where, std::string_view what) {
    std::string line = engine::UiObjectPath(where) + ": " + std::string(what);
    if (!Said().insert(line).second) return;
    engine::Log::Error(line);
}

void DataFault::Forget() { Said().clear(); }
