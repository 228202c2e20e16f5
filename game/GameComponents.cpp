#include "game/GameComponents.h"

void RegisterCoreComponents();
void RegisterFrameworkComponents();
void RegisterWeaponData();
void RegisterWeaponComponents();
void RegisterPlayerComponents();

void RegisterGameComponents() {
    RegisterWeaponData();
    RegisterWeaponComponents();
    RegisterCoreComponents();
    RegisterFrameworkComponents();
    RegisterPlayerComponents();
}
