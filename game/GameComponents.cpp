#include "game/GameComponents.h"

void RegisterGameComponents() {}
