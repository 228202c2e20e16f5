#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem::EventSystem() { _instance = this; }
EventSystem::~EventSystem() { _instance = nullptr; }

}  // namespace engine
