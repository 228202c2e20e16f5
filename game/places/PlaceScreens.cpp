#include "game/places/PlaceScreens.h"

#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiWeaponCraftManager.h"
// The screens are built one by one; a zone works with whichever of them exist.
#if __has_include("game/ui/UiInventory.h")
#include "game/ui/UiInventory.h"
#endif
#if __has_include("game/ui/UiSell.h")
#include "game/ui/UiSell.h"
#endif
#if __has_include("game/ui/UiWeaponUpgrade.h")
#include "game/ui/UiWeaponUpgrade.h"
#endif

namespace {

// Each takes the screen as a template parameter so that a screen class without the
// refresh yet (or not defined at all) compiles to nothing instead of failing the build.
template <class Screen>
void RefreshInventory(Screen* screen) {
    if constexpr (requires { screen->UpdateUiInventorySlot(); })
        if (screen) screen->UpdateUiInventorySlot();
}

template <class Screen>
void RefreshWeaponUpgrade(Screen* screen) {
    if constexpr (requires {
                      screen->CreateUiWeaponSlots();
                      screen->UpdateUiWeaponSlots();
                  })
        if (screen) {
            screen->CreateUiWeaponSlots();
            screen->UpdateUiWeaponSlots();
        }
}

template <class Screen>
void RefreshCraft(Screen* screen) {
    if constexpr (requires { screen->UpdateCurrentAvailableInventorySlots(); })
        if (screen) screen->UpdateCurrentAvailableInventorySlots();
}

}  // namespace

void PlaceScreens::RefreshAll(Zanthe::UiSystem::UiManagerSystem& ui) {
    RefreshInventory(ui.UiInventory());
    RefreshInventory(ui.UiSell());
    RefreshWeaponUpgrade(ui.UiWeaponUpgrade());
    RefreshCraft(ui.UiWeaponCraftManager());
}
