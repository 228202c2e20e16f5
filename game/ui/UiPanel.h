#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/ui/UiPanelType.h"

/// Marks the root object of one panel; the UI manager shows the panel by activating it.
class UiPanel : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiPanel> schema);
    ::UiPanelType UiPanelType() const { return _uiPanelType; }
    void SetUiPanelType(::UiPanelType type) { _uiPanelType = type; }

private:
    ::UiPanelType _uiPanelType = ::UiPanelType::GamePanel;
};
