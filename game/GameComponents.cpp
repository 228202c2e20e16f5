#include "game/GameComponents.h"

void RegisterCoreComponents();
void RegisterWeaponData();

void RegisterGameComponents() {
    RegisterWeaponData();
    RegisterCoreComponents();
}
