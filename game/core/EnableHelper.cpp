#include "game/core/EnableHelper.h"

#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiWeaponUpgrade.h"

void EnableHelper::OnEnable() {
    // Without a UI root there is no screen to refresh; do not make an empty one up.
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    if (!ui) ui = engine::FindObjectOfType<Zanthe::UiSystem::UiManagerSystem>();
    if (!ui) return;
    if (::UiWeaponUpgrade* screen = ui->UiWeaponUpgrade()) {
        screen->CreateUiWeaponSlots();
        screen->UpdateUiWeaponSlots();
    }
}
