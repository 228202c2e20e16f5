/*
 * Logs each fault once per object by keeping the reported pairs of instance id and message in one
 * set that lives as long as the process.
 */
#include "game/weapons/WeaponFaultLog.h"

#include <set>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace {

std::set<std::pair<int, std::string>>& Said() {
    static std::set<std::pair<int, std::string>> said;
    return said;
}

}  // namespace

void WeaponFaultLog::ReportOnce(const engine::GameObject& object, std::string_view what) {
    if (!Said().insert({object.GetInstanceID(), std::string(what)}).second) return;
    engine::Log::Warning(PathOf(object) + ": " + std::string(what));
}

std::string WeaponFaultLog::PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    // Walks up and prepends each parent, so Model under Player gives "Player/Model".
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}
