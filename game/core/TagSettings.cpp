/*
 * Maps four designer tag strings to data fields of the same names; no value is checked here.
 */
#include "game/core/TagSettings.h"

#include "engine/data/Schema.h"

void TagSettings::Describe(engine::SchemaBuilder<TagSettings> schema) {
    schema.Field("Tag_Player", &TagSettings::Tag_Player)
        .Field("Tag_Enemy", &TagSettings::Tag_Enemy)
        .Field("Tag_Obstacle", &TagSettings::Tag_Obstacle)
        .Field("Tag_Interactable", &TagSettings::Tag_Interactable);
}
