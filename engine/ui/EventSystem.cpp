#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem::EventSystem() { _instance = this; }
EventSystem::~EventSystem() { _instance = nullptr; }

}  // namespace engine

#include "engine/ui/UiDrawList.h"

namespace engine {
void BuildUiDrawList(UiDrawList& out) { out.items.clear(); }
}  // namespace engine
