/*
 * Registers the settings manager, option and panel under their text names; the panel alone also
 * offers "Open" and "Back".
 */
#include "game/settings/SettingsComponents.h"

#include "engine/data/Schema.h"
#include "game/settings/SettingsManager.h"
#include "game/settings/UiSettingsOption.h"
#include "game/settings/UiSettingsPanel.h"

using namespace engine;

void RegisterSettingsComponents() {
    RegisterComponent<SettingsManager>("SettingsManager");
    RegisterComponent<UiSettingsOption>("UiSettingsOption");
    RegisterComponent<UiSettingsPanel>("UiSettingsPanel").Offers("Open").Offers("Back");
}
