#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/TouchInput.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/UiTextureCache.h"

namespace engine {

class GameObject;
class Selectable;
struct UiDrawList;

/// The UI's input side, one per world: it handles pointer changes before the touch
/// library raises finger events (hit tests against every enabled canvas, topmost
/// first; selection; presses; drags of sliders and the joystick), answers whether a
/// pointer is over UI, and holds the selected object. A pointer-down on an interactable
/// control (button, slider, joystick) selects it; anywhere else clears the selection.
/// A button is pressed when the finger that went down on it lifts over it.
class EventSystem final : public IPointerHandler {
public:
    EventSystem();
    ~EventSystem() override;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;
    static EventSystem* TryInstance() { return _instance; }

    /// Whether the primary pointer (finger 0) is over a UI element.
    bool IsPointerOverGameObject() const { return IsPointerOverUI(0); }
    bool IsPointerOverGameObject(int pointerId) const { return IsPointerOverUI(pointerId); }
    /// Whether that finger, where it was last seen (down, moving or lifting), was over
    /// a raycast target of an enabled screen-space canvas.
    bool IsPointerOverUI(int fingerIndex) const;

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);

    /// The topmost raycast target under a screen point, laid out as of now; null if none.
    GameObject* RaycastTopmost(glm::vec2 screenPixels);
    /// Lays every canvas out now, so UI positions are current.
    void UpdateLayout();
    /// Fills `out` with every visible canvas, in drawing order.
    void BuildDrawList(UiDrawList& out);

    // ---- keyboard and gamepad ----
    /// The buttons and sliders under `scope` that can take a press now (active, enabled,
    /// interactable), in reading order: top row first, left to right.
    std::vector<Selectable*> NavigableControls(GameObject& scope);
    /// Whether `scope` has any such control; cheap (no layout), so it may be asked every frame.
    bool HasNavigableControls(GameObject& scope) const;
    /// Selects the nearest navigable control of `scope` in `direction` (screen pixels, y up)
    /// from the selected one, wrapping to the far side at an edge; with nothing of `scope`
    /// selected, its first control. A selected slider takes left and right as steps of its
    /// value instead. False when `scope` has no control.
    bool MoveSelection(GameObject& scope, glm::vec2 direction);
    /// Tab order: the next (or previous) control of `scope` in reading order, wrapping.
    bool SelectNext(GameObject& scope, bool backwards);
    /// Selects the first control of `scope` unless one of its controls is selected already.
    bool SelectFirstIfNone(GameObject& scope);
    /// Presses the selected button as a tap would. False when no pressable button is selected.
    bool SubmitSelected();
    /// Whether the selection is drawn with a frame: on once keys or a pad moved or used it,
    /// off again at the next touch, so touch play looks as it always did.
    bool highlightSelection() const { return _highlightSelection; }
    void SetHighlightSelection(bool highlight) { _highlightSelection = highlight; }

    CanvasRegistry& canvases() { return _canvases; }
    UiTextureCache& textures() { return _textures; }

    // IPointerHandler: called by the touch library at the frame's input step.
    void OnPointerDown(const Finger& finger) override;
    void OnPointerMove(const Finger& finger) override;
    void OnPointerUp(const Finger& finger) override;

private:
    struct Pointer {
        int finger = -1;
        glm::vec2 position{0.0f};
        bool overUi = false;
        Ref<Selectable> pressed;
    };
    Pointer& PointerFor(int finger);
    const Pointer* FindPointer(int finger) const;
    /// Hit-tests `pixels` against the canvases as laid out now; the object hit, or null.
    GameObject* Hit(glm::vec2 pixels);
    /// Every canvas's elements as a layout pass now finds them, in drawing order, into
    /// `_elements`; with `touchable` only those of the screen-space canvases (the world-space
    /// ones are brought up to date all the same).
    void GatherElements(bool touchable = false);
    static Selectable* SelectableAbove(GameObject* hit);

    static inline EventSystem* _instance = nullptr;

    CanvasRegistry _canvases;
    UiTextureCache _textures;
    std::vector<UiElement> _elements;
    std::vector<Pointer> _pointers;
    Ref<GameObject> _selected;
    bool _highlightSelection = false;
};

}  // namespace engine
