#include "game/GameComponents.h"

void RegisterCoreComponents();
void RegisterWeaponData();
void RegisterWeaponComponents();

void RegisterGameComponents() {
    RegisterWeaponData();
    RegisterWeaponComponents();
    RegisterCoreComponents();
}
