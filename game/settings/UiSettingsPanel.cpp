/*
 * Runs the settings screen: it collects the rows, turns presses and slides into changes of the
 * live GameSettings, and shows the result. A button leads to Change and a slider to SetValue; both
 * end in Changed, which applies, saves and redraws. A key row takes a detour: Change subscribes to
 * key presses, and OnKeyPressed finishes the edit later. The optional _waitingForKey marks that
 * state, and StopWaiting clears it together with the subscription.
 */
#include "game/settings/UiSettingsPanel.h"

#include <cmath>

#include "engine/data/Schema.h"
#include "engine/input/KeyPresses.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/window/Window.h"
#include "game/core/DataFault.h"
#include "game/core/GameSettings.h"
#include "game/settings/SettingsManager.h"
#include "game/settings/UiSettingsOption.h"
#include "game/ui/UiManagerSystem.h"

namespace {

// Points into the live settings, so writing through the result changes the binding itself. Null
// means the option is not a key row, which Change and ValueText use as their test.
std::string* BindingOf(SettingsOption option) {
    KeyBindings& keys = GameSettings::Current().Keys;
    switch (option) {
        case SettingsOption::KeyUp: return &keys.Up;
        case SettingsOption::KeyDown: return &keys.Down;
        case SettingsOption::KeyLeft: return &keys.Left;
        case SettingsOption::KeyRight: return &keys.Right;
        case SettingsOption::KeyPause: return &keys.Pause;
        default: return nullptr;
    }
}

// The settings held as a fraction from 0 to 1, again as pointers into the live object. Null tells
// the callers that the option has no such value.
float* UnitOf(SettingsOption option) {
    GameSettings& s = GameSettings::Current();
    switch (option) {
        case SettingsOption::MusicVolume: return &s.MusicVolume;
        case SettingsOption::EffectsVolume: return &s.EffectsVolume;
        case SettingsOption::HapticsStrength: return &s.HapticsStrength;
        default: return nullptr;
    }
}

const char* OnOff(bool on) { return on ? "ON" : "OFF"; }

/// The next of `count` values, wrapping.
template <class E>
E Next(E value, int count) {
    // `count` must equal the number of enumerators, numbered from 0. With a count of 3, value 1
    // gives 2, and value 2 gives 3 % 3 = 0.
    return static_cast<E>((static_cast<int>(value) + 1) % count);
}

}  // namespace

void UiSettingsPanel::Awake() {
    for (UiSettingsOption* row : gameObject().GetComponentsInChildren<UiSettingsOption>(true)) {
        _options.emplace_back(row);
        // The option is copied into the callbacks below, so a row keeps the setting it had at
        // Awake.
        const SettingsOption option = row->Option;
        // The slider wins when a row has both controls; its button then gets no subscription here.
        if (engine::Slider* slider = row->slider()) {
            slider->onValueChanged.Subscribe(this, [this, option, slider] { SetValue(option, slider->value()); });
        } else if (engine::Button* button = row->button()) {
            button->onClick.Subscribe(this, [this, option] { Change(option); });
        } else {
            DataFault::LogOnce(row->gameObject(), "UiSettingsOption has neither a _slider nor a _button: the row cannot be changed");
        }
    }
    if (!_screen) DataFault::LogOnce(gameObject(), "UiSettingsPanel has no _screen: the settings cannot be shown");
    gameObject().functions().Register(*this, "Open", [this](const engine::CallArgument& argument) {
        // An argument that is not an object opens the screen with no new panel to return to.
        Open(argument.kind == engine::CallArgument::Kind::Object ? argument.object.Get() : nullptr);
    });
    gameObject().functions().Register(*this, "Back", [this](const engine::CallArgument&) { Back(); });
}

void UiSettingsPanel::OnEnable() { Refresh(); }

// A disabled panel gives up its wait, so a later key press is not taken for a binding.
void UiSettingsPanel::OnDisable() { StopWaiting(); }

void UiSettingsPanel::Open(engine::GameObject* returnTo) {
    // The screen itself is refused as the return panel, since it would be hidden here and shown
    // again by Back. Without a panel, the earlier one, or the one from the layout data, stays in
    // _returnPanel.
    if (returnTo && returnTo != _screen.Get()) {
        _returnPanel = returnTo;
        returnTo->SetActive(false);
    }
    if (engine::GameObject* screen = _screen.Get()) screen->SetActive(true);
    Refresh();
}

void UiSettingsPanel::Back() {
    // Ends a pending key wait first; otherwise the next key pressed after leaving the screen would
    // still be bound.
    StopWaiting();
    if (engine::GameObject* screen = _screen.Get()) screen->SetActive(false);
    if (engine::GameObject* back = _returnPanel.Get()) back->SetActive(true);
}

bool UiSettingsPanel::isOpen() const {
    const engine::GameObject* screen = _screen.Get();
    return screen && screen->activeSelf();
}

UiSettingsPanel* UiSettingsPanel::Find() {
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    if (!ui) return nullptr;
    // The pause and the key navigation ask several times a frame, and a walk of the whole UI
    // tree was a fifth of a headless run: the screen found is kept until it or its root goes.
    static engine::Ref<Zanthe::UiSystem::UiManagerSystem> searchedUnder;
    static engine::Ref<UiSettingsPanel> found;
    UiSettingsPanel* panel = found.Get();
    // Searches again when the UI root is a different one, or the panel is gone or about to go. A
    // search that finds nothing stores null, so the next call searches again.
    if (searchedUnder.Get() != ui || !panel || panel->IsMarkedForDestroy()) {
        panel = ui->gameObject().GetComponentInChildren<UiSettingsPanel>(true);
        searchedUnder = ui;
        found = panel;
    }
    return panel;
}

void UiSettingsPanel::Change(SettingsOption option) {
    GameSettings& s = GameSettings::Current();
    // Key rows change nothing yet: they start the wait and return before Changed, so nothing is
    // saved until a key arrives.
    if (BindingOf(option)) {
        // Drops the wait of another key row first, so at most one row is waiting and one
        // subscription is held.
        StopWaiting();
        _waitingForKey = option;
        engine::KeyPresses::Subscribe(this, [this](std::string_view key) { OnKeyPressed(key); });
        Refresh();
        return;
    }
    switch (option) {
        case SettingsOption::Mute: s.Muted = !s.Muted; break;
        case SettingsOption::Haptics: s.Haptics = !s.Haptics; break;
        case SettingsOption::DamageNumbers: s.DamageNumbers = !s.DamageNumbers; break;
        // The counts here must match the enums and the name tables in ValueText: a larger count
        // would let the value run past the end of its table.
        case SettingsOption::ScreenShake: s.ScreenShake = Next(s.ScreenShake, 3); break;
        case SettingsOption::DamageFlash: s.DamageFlash = Next(s.DamageFlash, 2); break;
        case SettingsOption::Palette: s.Palette = Next(s.Palette, 4); break;
        case SettingsOption::Fullscreen: {
            // F11 may have changed the window since: the row flips what the player sees.
            engine::World* world = engine::World::TryCurrent();
            const engine::Window* window = world ? world->window() : nullptr;
            s.Fullscreen = !(window ? window->fullscreen() : s.Fullscreen);
            break;
        }
        // The step goes to the next quarter above the value: 0.3 gives floor(0.3 * 4 + 1) / 4 =
        // floor(2.2) / 4 = 0.5, and 0.8 gives floor(4.2) / 4 = 1. From 0.999 upward it returns to
        // 0, so a slightly inexact 1 wraps too.
        default: {
            // A volume row pressed as a button (a keyboard's Enter): a step of a quarter, wrapping.
            if (float* unit = UnitOf(option)) *unit = *unit >= 0.999f ? 0.0f : std::min(1.0f, std::floor(*unit * 4.0f + 1.0f) / 4.0f);
            break;
        }
    }
    Changed();
}

void UiSettingsPanel::SetValue(SettingsOption option, float value) {
    float* unit = UnitOf(option);
    // Options without a fraction are ignored, and so is NaN or infinity: NaN would pass through
    // the clamp below, as both of its comparisons are false.
    if (!unit || !std::isfinite(value)) return;
    const float clamped = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // An unchanged value stops here and costs no write to the store. At 1.0, an incoming 1.2 is
    // clamped to 1.0 and ends here too.
    if (clamped == *unit) return;
    *unit = clamped;
    Changed();
}

void UiSettingsPanel::OnKeyPressed(std::string_view keyName) {
    if (!_waitingForKey) return;
    // The swap needs the old key, so the other bindings are handled before this one is
    // overwritten. With Up on "W" and Down on "S", pressing "S" for Up first gives Down "W", then
    // Up "S".
    std::string* binding = BindingOf(*_waitingForKey);
    // Escape always means back, so it cannot be taken by a binding.
    if (binding && keyName != "Escape" && !keyName.empty()) {
        // A key already bound elsewhere swaps: no two moves share a key, none is left without.
        for (SettingsOption other : {SettingsOption::KeyUp, SettingsOption::KeyDown, SettingsOption::KeyLeft,
                                     SettingsOption::KeyRight, SettingsOption::KeyPause})
            if (std::string* theirs = BindingOf(other); theirs != binding && *theirs == keyName) *theirs = *binding;
        *binding = std::string(keyName);
    }
    // The wait ends before Changed redraws, or the row would still read "PRESS A KEY". Escape and
    // an empty name also come through here, with the bindings as they were.
    StopWaiting();
    Changed();
}

void UiSettingsPanel::StopWaiting() {
    if (!_waitingForKey) return;
    _waitingForKey.reset();
    engine::KeyPresses::Unsubscribe(this);
}

void UiSettingsPanel::Changed() {
    // Applied before Refresh, because the fullscreen row takes its text from the window and not
    // from the setting.
    SettingsManager::Apply();
    SettingsManager::Instance()->Save();
    Refresh();
}

std::string UiSettingsPanel::ValueText(SettingsOption option) {
    const GameSettings& s = GameSettings::Current();
    // Rounded to the nearest whole percent: 0.376 becomes 37.6 and shows "38%".
    if (const float* unit = UnitOf(option)) return std::to_string(static_cast<int>(std::lround(*unit * 100.0f))) + "%";
    if (const std::string* key = BindingOf(option)) return *key;
    switch (option) {
        case SettingsOption::Mute: return OnOff(s.Muted);
        case SettingsOption::Haptics: return OnOff(s.Haptics);
        case SettingsOption::DamageNumbers: return OnOff(s.DamageNumbers);
        case SettingsOption::Fullscreen: {
            // What the player sees, also after F11.
            engine::World* world = engine::World::TryCurrent();
            const engine::Window* window = world ? world->window() : nullptr;
            return OnOff(window ? window->fullscreen() : s.Fullscreen);
        }
        case SettingsOption::ScreenShake: {
            // Indexed by the enum's number, so the order of the names must follow the order of the
            // enumerators. The palette table below works the same way.
            static constexpr const char* kNames[] = {"FULL", "REDUCED", "OFF"};
            return kNames[static_cast<int>(s.ScreenShake)];
        }
        case SettingsOption::DamageFlash: return s.DamageFlash == DamageFlashMode::Full ? "FULL" : "REDUCED";
        case SettingsOption::Palette: {
            static constexpr const char* kNames[] = {"NORMAL", "DEUTERANOPIA", "PROTANOPIA", "TRITANOPIA"};
            return kNames[static_cast<int>(s.Palette)];
        }
        default: return {};
    }
}

void UiSettingsPanel::Refresh() {
    for (const auto& ref : _options) {
        UiSettingsOption* row = ref.Get();
        // A row destroyed since Awake leaves an empty reference behind and is skipped.
        if (!row) continue;
        const bool waiting = _waitingForKey && *_waitingForKey == row->Option;
        if (engine::Text* text = row->valueText()) text->SetText(waiting ? "PRESS A KEY" : ValueText(row->Option));
        // Set without notifying, so a redraw does not come back through the subscription from
        // Awake into SetValue.
        if (engine::Slider* slider = row->slider())
            if (const float* unit = UnitOf(row->Option)) slider->SetValueWithoutNotify(*unit);
    }
}

void UiSettingsPanel::Describe(engine::SchemaBuilder<UiSettingsPanel> schema) {
    schema.Field("_screen", &UiSettingsPanel::_screen).Field("_returnPanel", &UiSettingsPanel::_returnPanel);
}
