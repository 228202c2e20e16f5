/*
 * Ties a settings row's option, value text, slider and button to the names they have in the layout
 * data.
 */
#include "game/settings/UiSettingsOption.h"

#include "engine/data/Schema.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

void UiSettingsOption::Describe(engine::SchemaBuilder<UiSettingsOption> schema) {
    schema.Field("Option", &UiSettingsOption::Option)
        .Field("_valueText", &UiSettingsOption::_valueText)
        .Field("_slider", &UiSettingsOption::_slider)
        .Field("_button", &UiSettingsOption::_button);
}
