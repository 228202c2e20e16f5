#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

/// Something a canvas draws: a colour, whether touches stop on it, and the tint a
/// control's state (pressed, not interactable) lays over it.
class Graphic : public UiBehaviour {
public:
    static void Describe(SchemaBuilder<Graphic> schema);
    glm::vec4 color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    /// Set by the Selectable this graphic shows; multiplies the colour when drawn.
    void SetStateTint(const glm::vec4& tint) { _stateTint = tint; }
    glm::vec4 stateTint() const { return _stateTint; }
    glm::vec4 drawColor() const { return _color * _stateTint; }

    bool IsRaycastTarget() const override { return _raycastTarget; }
    void Awake() override { EnsureRectTransform(); }

protected:
    Graphic() = default;

    glm::vec4 _color{1.0f};
    bool _raycastTarget = true;
    glm::vec4 _stateTint{1.0f};
};

}  // namespace engine
