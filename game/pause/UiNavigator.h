#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameSettings.h"

namespace engine {
struct KeyEvent;
}

/// Keys and a gamepad on every screen, on the UI root. The screen they work on is the top
/// open panel that has buttons (or sliders): the settings panel, then the UI root's panels
/// from the last drawn down.
///
/// How direction inputs are shared with walking:
/// - On a panel that stops play (pause, settings, level won, level lost, and any panel
///   that is not one of the game's own kinds) arrows, WASD, the d-pad and the left stick
///   all move the selection, which starts on the panel's first control; nothing walks.
/// - On a place screen the player must still be able to walk out, so arrows, WASD and the
///   left stick keep walking, while Tab / Shift+Tab and the d-pad move the selection.
/// - On the game screen everything walks; Tab reaches its buttons (pause, finish).
/// Everywhere Enter, Space and pad A press the selected control. The back action (Escape,
/// pad B) belongs to the pause: it closes the settings or the pause panel; on a place
/// screen walking out is the way back.
class UiNavigator : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiNavigator> schema);

    /// The panel keys act on now, and whether it stops walking; null when no panel has controls.
    engine::GameObject* Scope(bool* stopsWalking = nullptr);
    /// Finds the screen again (a panel opened or closed), selects the first control of a
    /// newly opened panel that stops walking, and tells the touch library what walks.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    /// After the frame's panel changes (delayed calls open the result panels), so the
    /// next frame's keys already act on the new screen.
    void LateUpdate() override;

private:
    /// At the frame's input step, for every key and pad button.
    void OnKey(const engine::KeyEvent& event);

    engine::Ref<engine::GameObject> _scope;
    /// The walking keys last handed to the touch library.
    KeyBindings _walkKeys;
};
