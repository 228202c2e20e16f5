/*
 * Binds the level finish's component types to the names they are registered under; a type that is
 * left out here gets no name from this function.
 */
#include "game/finish/FinishComponents.h"

#include "engine/data/Schema.h"
#include "game/finish/Door.h"
#include "game/finish/FinishGate.h"
#include "game/finish/FinishLine.h"
#include "game/finish/FinishLineTriggerSystem.h"
#include "game/finish/LevelProgressController.h"
#include "game/finish/ReturnToGameUI.h"

using namespace engine;

void RegisterFinishComponents() {
    RegisterComponent<FinishGate>("FinishGate");
    RegisterComponent<FinishLineSystem::FinishLine>("FinishLine");
    RegisterComponent<FinishLineSystem::FinishLineTriggerSystem>("FinishLineTriggerSystem");
    RegisterComponent<Door>("Door");
    // The offered name is the same string ReturnToGameUI::Awake registers its function under, so
    // change the two together.
    RegisterComponent<ReturnToGameUI>("ReturnToGameUI").Offers("ReturnToGame");
    RegisterComponent<LevelProgressController>("LevelProgressController");
}
