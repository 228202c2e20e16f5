/*
 * Forwards text and visibility to the text and canvas references that Describe binds to data
 * fields; a reference that yields null makes its setter do nothing, so a label may lack either
 * part.
 */
#include "game/framework/WorldCanvasSystem.h"

#include "engine/data/Schema.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace Zanthe::AbstractSystem {

void WorldCanvasSystem::SetLabelText(const std::string& targetText) {
    if (engine::Text* label = _labelText.Get()) label->SetText(targetText);
}

void WorldCanvasSystem::SetCanvasActiveness(bool value) {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(value);
}

void WorldCanvasSystem::Describe(engine::SchemaBuilder<WorldCanvasSystem> schema) {
    schema.Field("_canvas", &WorldCanvasSystem::_canvas).Field("_labelText", &WorldCanvasSystem::_labelText);
}

}  // namespace Zanthe::AbstractSystem
