#pragma once
#include <string>

namespace engine {
class Component;
class LoadContext;
}  // namespace engine

/// Designer data check for zones that react to the character entering them: once the
/// tree is built, `component`'s own object must carry an enabled trigger collider, or the
/// zone could never be entered. Reports at `pointer` naming `typeName`.
void RequireTriggerVolume(const engine::Component& component, engine::LoadContext& ctx, const std::string& pointer,
                          const char* typeName);
