#pragma once
#include <string>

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

    /// Adds the designer fields `_canvas` and `_labelText` to a subclass's registration:
    /// `WorldCanvasSystem::RegisterLabelFields(RegisterComponent<PlayerWorldCanvas>("PlayerWorldCanvas"))`.
    template <class Builder>
    static auto RegisterLabelFields(Builder&& builder) {
        builder.Field("_canvas", &WorldCanvasSystem::_canvas).Field("_labelText", &WorldCanvasSystem::_labelText);
        return builder;
    }

protected:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Text> _labelText;
};

}  // namespace Zanthe::AbstractSystem
