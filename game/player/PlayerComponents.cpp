/*
 * Ties the character's component classes and its settings asset to the names under which the
 * engine's registry knows them. It creates no objects, and a new component of the character needs
 * both its include and its own line here.
 */
#include "game/player/PlayerComponents.h"

#include "engine/data/Schema.h"
#include "game/player/HealPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerParticle.h"
#include "game/player/PlayerRange.h"
#include "game/player/PlayerSystemSettings.h"
#include "game/player/PlayerWorldCanvas.h"
#include "game/player/Brain.h"
#include "game/player/CollectableWeapon.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/player/ToggleAttack.h"

using namespace engine;

void RegisterPlayerComponents() {
    // The string is independent of the class: renaming the class in code leaves the registered
    // name alone, while changing the string breaks any data that still uses the old one.
    RegisterComponent<Player>("Player");
    RegisterComponent<PlayerController>("PlayerController");
    RegisterComponent<PlayerAnimation>("PlayerAnimation");
    RegisterComponent<PlayerHealth>("PlayerHealth");
    RegisterComponent<PlayerWorldCanvas>("PlayerWorldCanvas");
    RegisterComponent<PlayerParticle>("PlayerParticle");
    RegisterComponent<HealPlayer>("HealPlayer");
    RegisterComponent<PlayerRange>("PlayerRange");
    RegisterComponent<PlayerStack>("PlayerStack");
    RegisterComponent<PlayerStackSlot>("PlayerStackSlot");
    RegisterComponent<Brain>("Brain");
    RegisterComponent<CollectableWeapon>("CollectableWeapon");
    RegisterComponent<ToggleAttack>("ToggleAttack");
    // The settings are registered as an asset, not as a component, so they are not something to
    // attach to a game object.
    RegisterAsset<PlayerSystemSettings>("PlayerSystemSettings");
}
