#include "game/GameComponents.h"

void RegisterCoreComponents();
void RegisterGameUiComponents();
void RegisterFrameworkComponents();
void RegisterWeaponData();
void RegisterWeaponComponents();
void RegisterPlayerComponents();
void RegisterZombieComponents();

void RegisterGameComponents() {
    RegisterWeaponData();
    RegisterWeaponComponents();
    RegisterCoreComponents();
    RegisterGameUiComponents();
    RegisterFrameworkComponents();
    RegisterPlayerComponents();
    RegisterZombieComponents();
}
