#pragma once
#include <array>
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiBehaviour.h"

namespace engine {

struct Finger;

enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };

template <> struct EnumNames<SelectableTransition> { static constexpr std::array names{"None", "ColorTint", "SpriteSwap", "Animation"}; };

/// Tints of a control's states, multiplied into its target graphic's colour.
struct ColorBlock {
    static void Describe(SchemaBuilder<ColorBlock> schema);
    glm::vec4 normalColor{1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 pressedColor{0.784f, 0.784f, 0.784f, 1.0f};
    glm::vec4 selectedColor{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 disabledColor{0.784f, 0.784f, 0.784f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;  // read for the editor's sake; tints change at once
};

/// A control that touches can press and the EventSystem can select. Not interactable,
/// it greys its target graphic and ignores touches, and a touch on it clears the
/// selection like a touch on nothing.
class Selectable : public UiBehaviour {
public:
    static void Describe(SchemaBuilder<Selectable> schema);
    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    /// Interactable, enabled and on an active object.
    bool IsInteractable() const { return _interactable && isActiveAndEnabled(); }
    /// The graphic the state tint goes to (the object's own by default).
    Graphic* targetGraphic() const { return _targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);
    bool isPressed() const { return _pressCount > 0; }

    // Called by the EventSystem at the frame's input step, for interactable controls only.
    /// A finger went down on this control.
    virtual void OnPointerDown(const Finger& /*finger*/) {}
    /// The finger that went down on this control moved.
    virtual void OnDrag(const Finger& /*finger*/) {}
    /// The finger that went down on this control lifted, over it or elsewhere.
    virtual void OnPointerUp(const Finger& /*finger*/, bool /*releasedOverSelf*/) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The frame around a control that keys or a pad selected.
    void PopulateDrawList(UiDrawContext& draw) override;

protected:
    Selectable() = default;
    friend class EventSystem;

    void UpdateTint();
    /// Whether this control is the selection the keys or a pad are driving.
    bool ShowsNavigationFrame() const;
    void DrawNavigationFrame(UiDrawContext& draw) const;

    bool _interactable = true;
    SelectableTransition _transition = SelectableTransition::ColorTint;
    ColorBlock _colors;
    Ref<Graphic> _targetGraphic;
    int _pressCount = 0;  // fingers holding it down
};

}  // namespace engine
