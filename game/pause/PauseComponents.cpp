/*
 * Ties three component classes to their data names and lists the calls they offer; the offered
 * names match those PauseManager and UiPausePanel register in Awake, so change both together.
 */
#include "game/pause/PauseComponents.h"

#include "engine/data/Schema.h"
#include "game/pause/PauseManager.h"
#include "game/pause/UiNavigator.h"
#include "game/pause/UiPausePanel.h"

using namespace engine;

void RegisterPauseComponents() {
    RegisterComponent<PauseManager>("PauseManager")
        .Offers("PauseGame")
        .Offers("ResumeGame")
        .Offers("OpenSettings")
        .Offers("CloseSettings")
        .Offers("RestartLevel");
    RegisterComponent<UiNavigator>("UiNavigator");
    RegisterComponent<UiPausePanel>("UiPausePanel")
        .Offers("ResumeGame")
        .Offers("OpenSettings")
        .Offers("RestartLevel");
}
