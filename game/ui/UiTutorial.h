#pragma once
#include "engine/scene/Component.h"
#include "game/ui/UiTutorialTypes.h"

/// Marks the root object of one tutorial hint.
class UiTutorial : public engine::Component {
public:
    ::UiTutorialTypes UiTutorialTypes = ::UiTutorialTypes::DragToMove;
};
