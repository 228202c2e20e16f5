/*
 * Describes the finish line reference as this component's one data field; the distance, position
 * and progress are not described.
 */
#include "game/finish/LevelProgressController.h"

#include "engine/data/Schema.h"
#include "game/finish/FinishLine.h"

void LevelProgressController::Describe(engine::SchemaBuilder<LevelProgressController> schema) {
    schema.Field("_finishLine", &LevelProgressController::_finishLine);
}
