#include "engine/nav/NavWorld.h"

namespace engine {

NavWorld::NavWorld() { _instance = this; }
NavWorld::~NavWorld() { _instance = nullptr; }
void NavWorld::OnSceneLoaded(Scene&) {}

}  // namespace engine
