#pragma once
#include "engine/scene/Component.h"
#include "game/ui/UiPanelType.h"

/// Marks the root object of one panel; the UI manager shows the panel by activating it.
class UiPanel : public engine::Component {
public:
    ::UiPanelType UiPanelType() const { return _uiPanelType; }
    void SetUiPanelType(::UiPanelType type) { _uiPanelType = type; }

private:
    friend void RegisterGameUiComponents();
    ::UiPanelType _uiPanelType = ::UiPanelType::GamePanel;
};
