/*
 * Tests in turn for an event system, a pointer over UI and a selected object with the tag, giving
 * false at the first that fails.
 */
#include "game/framework/CheckIsPointerOverTargetUiObject.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"

bool CheckIsPointerOverTargetUiObject::IsPointerOverTargetUiObject(std::string_view tag) {
    const engine::EventSystem* events = engine::EventSystem::TryInstance();
    if (!events || !events->IsPointerOverGameObject()) return false;
    const engine::GameObject* selected = events->currentSelectedGameObject();
    return selected && selected->CompareTag(tag);
}
