#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/settings/SettingsOption.h"

class UiSettingsOption;

/// The settings screen (the object "SettingsPanel" under the UI root, opened from the
/// pause panel): every row shows its setting's value, a press or a slide changes it, and
/// each change is applied and saved at once. A key row waits for the next key pressed;
/// Escape leaves the binding as it was. The object itself stays active and shows or hides
/// its `_screen`, so "Open" and "Back" can be called by buttons in data at any time.
class UiSettingsPanel : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiSettingsPanel> schema);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Shows the screen with every row up to date; `returnTo` (the pause panel), when given,
    /// is hidden until Back.
    void Open(engine::GameObject* returnTo = nullptr);
    /// Hides the screen and shows the panel it returns to, if any.
    void Back();
    bool isOpen() const;
    /// The settings screen under the UI root, or null when the layout has none.
    static UiSettingsPanel* Find();

    /// A row's button: flips a switch, steps a choice, or waits for a key.
    void Change(SettingsOption option);
    /// A row's slider: a volume or the haptics strength, 0..1.
    void SetValue(SettingsOption option, float value);
    /// The next key pressed becomes the binding being waited for; Escape cancels.
    void OnKeyPressed(std::string_view keyName);
    std::optional<SettingsOption> waitingForKey() const { return _waitingForKey; }

    /// What the row of `option` shows ("ON", "80%", "REDUCED", "W").
    static std::string ValueText(SettingsOption option);
    /// Puts every row's text and slider in step with the live settings.
    void Refresh();

private:
    void Changed();
    void StopWaiting();

    engine::Ref<engine::GameObject> _screen;
    engine::Ref<engine::GameObject> _returnPanel;
    std::vector<engine::Ref<UiSettingsOption>> _options;
    std::optional<SettingsOption> _waitingForKey;
};
