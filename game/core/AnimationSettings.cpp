/*
 * Binds each string to a data field of the same name, with no check, so an empty name is not
 * reported here.
 */
#include "game/core/AnimationSettings.h"

#include "engine/data/Schema.h"

void AnimationSettings::Describe(engine::SchemaBuilder<AnimationSettings> schema) {
    schema.Field("Vcam_Game", &AnimationSettings::Vcam_Game)
        .Field("Vcam_End", &AnimationSettings::Vcam_End)
        .Field("Idle", &AnimationSettings::Idle)
        .Field("Run", &AnimationSettings::Run)
        .Field("Win", &AnimationSettings::Win)
        .Field("Fail", &AnimationSettings::Fail);
}
