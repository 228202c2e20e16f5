/*
 * Keeps the messages already logged in one set, shared by logging and forgetting.
 */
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
    // Only the message is the key; insert tells whether it was new.
    if (!Said().insert(std::string(what)).second) return;
    engine::Log::Error(engine::UiObjectPath(where) + ": " + std::string(what));
}

void DataFault::Forget() { Said().clear(); }
