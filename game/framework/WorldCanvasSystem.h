#pragma once
#include <string>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

namespace Zanthe::AbstractSystem {

/// A world-space label over an object: its canvas and the text on it. The accessor
/// Canvas() hides the engine type inside subclasses: name it engine::Canvas there.
class WorldCanvasSystem : public engine::Component {
public:
    engine::Text* LabelText() const { return _labelText.Get(); }
    engine::Canvas* Canvas() const { return _canvas.Get(); }

    virtual void SetLabelText(const std::string& targetText);
    /// Switches the canvas component, which shows or hides the whole label.
    virtual void SetCanvasActiveness(bool value);

    /// The label's fields; a label with fields of its own hands these on first.
    static void Describe(engine::SchemaBuilder<WorldCanvasSystem> schema);

protected:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Text> _labelText;
};

}  // namespace Zanthe::AbstractSystem
