/*
 * Ties the panel's type to the data field _uiPanelType.
 */
#include "game/ui/UiPanel.h"

#include "engine/data/Schema.h"

void UiPanel::Describe(engine::SchemaBuilder<UiPanel> schema) {
    schema.Field("_uiPanelType", &UiPanel::_uiPanelType);
}
