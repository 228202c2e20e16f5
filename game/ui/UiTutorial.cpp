/*
 * Lets data choose which kind of hint an object marks.
 */
#include "game/ui/UiTutorial.h"

#include "engine/data/Schema.h"

void UiTutorial::Describe(engine::SchemaBuilder<UiTutorial> schema) {
    schema.Field("UiTutorialTypes", &UiTutorial::UiTutorialTypes);
}
