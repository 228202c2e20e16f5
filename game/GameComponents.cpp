/*
 * Runs the registration list of each game area in a fixed sequence, weapon data first. Each area
 * keeps the list of its own types, so a new type goes into its area's function, and a new area
 * needs its call added here.
 */
#include "game/GameComponents.h"

#include "game/audio/AudioComponents.h"
#include "game/core/CoreComponents.h"
#include "game/feedback/FeedbackComponents.h"
#include "game/finish/FinishComponents.h"
#include "game/framework/FrameworkComponents.h"
#include "game/places/PlaceComponents.h"
#include "game/pause/PauseComponents.h"
#include "game/player/PlayerComponents.h"
#include "game/settings/SettingsComponents.h"
#include "game/ui/UiComponents.h"
#include "game/weapons/WeaponComponents.h"
#include "game/zombies/ZombieComponents.h"

void RegisterGameComponents() {
    RegisterWeaponData();
    RegisterWeaponComponents();
    RegisterCoreComponents();
    RegisterGameUiComponents();
    RegisterFrameworkComponents();
    RegisterPlayerComponents();
    RegisterZombieComponents();
    RegisterAudioComponents();
    RegisterSettingsComponents();
    RegisterPlaceComponents();
    RegisterFeedbackComponents();
    RegisterFinishComponents();
    RegisterPauseComponents();
}
