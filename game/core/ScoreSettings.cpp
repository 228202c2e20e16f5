/*
 * Makes the one score setting loadable from designer data under its own name.
 */
#include "game/core/ScoreSettings.h"

#include "engine/data/Schema.h"

namespace Zanthe::ScoreSystem {

void ScoreSettings::Describe(engine::SchemaBuilder<ScoreSettings> schema) {
    schema.Field("ScorePerAction", &ScoreSettings::ScorePerAction);
}

}  // namespace Zanthe::ScoreSystem
