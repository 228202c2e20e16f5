/*
 * Gives the engine a string name for each feedback component class. The strings stand apart from
 * the class names, so renaming a class does not change the name it is registered under.
 */
#include "game/feedback/FeedbackComponents.h"

#include "engine/data/Schema.h"
#include "game/feedback/DamageNumbers.h"
#include "game/feedback/PaletteTint.h"
#include "game/feedback/UiLevelStats.h"
#include "game/feedback/UiOffscreenMarkers.h"
#include "game/feedback/UiZombiesLeft.h"

using namespace engine;

void RegisterFeedbackComponents() {
    RegisterComponent<DamageNumbers>("DamageNumbers");
    RegisterComponent<UiZombiesLeft>("UiZombiesLeft");
    RegisterComponent<UiLevelStats>("UiLevelStats");
    RegisterComponent<UiOffscreenMarkers>("UiOffscreenMarkers");
    RegisterComponent<PaletteTint>("PaletteTint");
}
