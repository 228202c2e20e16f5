#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "game/ui/UiTutorialTypes.h"

/// Marks the root object of one tutorial hint.
class UiTutorial : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiTutorial> schema);
    ::UiTutorialTypes UiTutorialTypes = ::UiTutorialTypes::DragToMove;
};
