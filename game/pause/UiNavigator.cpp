#include "game/pause/UiNavigator.h"

#include <glm/glm.hpp>

#include "engine/data/Schema.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameSettings.h"
#include "game/pause/PauseManager.h"
#include "game/ui/UiPanel.h"

namespace {

enum class ScopeKind { None, Game, Place, Blocking };

ScopeKind KindOf(engine::GameObject& panel) {
    const UiPanel* ui = panel.GetComponent<UiPanel>();
    if (!ui) return ScopeKind::Blocking;  // pause, settings and any screen of its own
    switch (ui->UiPanelType()) {
        case UiPanelType::GamePanel:
        case UiPanelType::ScorePanel: return ScopeKind::Game;
        case UiPanelType::SuccessPanel:
        case UiPanelType::FailPanel: return ScopeKind::Blocking;
        default: return ScopeKind::Place;
    }
}

bool HasControls(engine::EventSystem& events, engine::GameObject& panel) { return events.HasNavigableControls(panel); }

/// A direction key or pad direction as a screen direction (y up); zero for anything else.
glm::vec2 DirectionOf(const engine::KeyEvent& e, bool withWalkingKeys) {
    using engine::KeyInput;
    if (e.device == engine::KeyEvent::Device::Gamepad) {
        if (e.name == "dpup" || e.name == "stickup") return {0, 1};
        if (e.name == "dpdown" || e.name == "stickdown") return {0, -1};
        if (e.name == "dpleft" || e.name == "stickleft") return {-1, 0};
        if (e.name == "dpright" || e.name == "stickright") return {1, 0};
        return {0, 0};
    }
    const KeyBindings& keys = GameSettings::Current().Keys;
    if (KeyInput::SameKey(e.name, "Up") || (withWalkingKeys && KeyInput::SameKey(e.name, keys.Up))) return {0, 1};
    if (KeyInput::SameKey(e.name, "Down") || (withWalkingKeys && KeyInput::SameKey(e.name, keys.Down))) return {0, -1};
    if (KeyInput::SameKey(e.name, "Left") || (withWalkingKeys && KeyInput::SameKey(e.name, keys.Left))) return {-1, 0};
    if (KeyInput::SameKey(e.name, "Right") || (withWalkingKeys && KeyInput::SameKey(e.name, keys.Right))) return {1, 0};
    return {0, 0};
}

bool IsPress(const engine::KeyEvent& e) {
    if (e.device == engine::KeyEvent::Device::Gamepad) return e.name == "a";
    using engine::KeyInput;
    return KeyInput::SameKey(e.name, "Return") || KeyInput::SameKey(e.name, "Space") || KeyInput::SameKey(e.name, "Keypad Enter");
}

}  // namespace

engine::GameObject* UiNavigator::Scope(bool* stopsWalking) {
    if (stopsWalking) *stopsWalking = false;
    engine::EventSystem* events = engine::EventSystem::TryInstance();
    if (!events) return nullptr;
    if (PauseManager* pause = GetComponent<PauseManager>()) {
        if (pause->IsSettingsOpen()) {
            if (stopsWalking) *stopsWalking = true;
            return pause->SettingsPanel();
        }
    }
    engine::GameObject* settings = nullptr;
    if (PauseManager* pause = GetComponent<PauseManager>()) settings = pause->SettingsPanel();
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject& panel = (*it)->gameObject();
        if (!panel.activeInHierarchy() || panel.IsMarkedForDestroy() || &panel == settings) continue;
        const ScopeKind kind = KindOf(panel);
        // A result panel owns the keys even before its buttons come up; an overlay of no
        // kind of its own (the damage flash) counts only once it has buttons.
        const bool isResult = panel.GetComponent<UiPanel>() && kind == ScopeKind::Blocking;
        if (!isResult && !HasControls(*events, panel)) continue;
        if (kind == ScopeKind::Blocking && stopsWalking) *stopsWalking = true;
        return &panel;
    }
    return nullptr;
}

void UiNavigator::Refresh() {
    engine::EventSystem* events = engine::EventSystem::TryInstance();
    engine::TouchInput* touch = engine::TouchInput::TryInstance();
    bool blocking = false;
    engine::GameObject* scope = Scope(&blocking);
    const bool place = scope && !blocking && KindOf(*scope) == ScopeKind::Place;
    if (touch) {
        touch->SetVirtualFingerSources(!blocking, !blocking && !place);
        // Rebound in the settings at any moment; passed on only when they change.
        const KeyBindings& keys = GameSettings::Current().Keys;
        if (keys.Up != _walkKeys.Up || keys.Down != _walkKeys.Down || keys.Left != _walkKeys.Left || keys.Right != _walkKeys.Right) {
            _walkKeys = keys;
            touch->SetWalkKeys(keys.Up, keys.Down, keys.Left, keys.Right);
        }
    }
    if (scope != _scope.Get()) {
        _scope = scope;
        // The first control of a panel that stops play is ready for Enter at once.
        if (events && scope && blocking) events->SelectFirstIfNone(*scope);
    }
}

void UiNavigator::OnEnable() {
    if (auto* keys = engine::KeyInput::TryInstance()) keys->OnKey(this, [this](const engine::KeyEvent& e) { OnKey(e); });
}

void UiNavigator::OnDisable() {
    if (auto* keys = engine::KeyInput::TryInstance()) keys->Unsubscribe(this);
    if (auto* touch = engine::TouchInput::TryInstance()) touch->SetVirtualFingerSources(true, true);
}

void UiNavigator::LateUpdate() { Refresh(); }

void UiNavigator::OnKey(const engine::KeyEvent& e) {
    if (!e.down) return;
    engine::EventSystem* events = engine::EventSystem::TryInstance();
    if (!events) return;
    // A key the settings screen is binding is its, not a step through the menu.
    if (PauseManager* pause = GetComponent<PauseManager>(); pause && pause->SettingsTakesKeys() && e.device == engine::KeyEvent::Device::Keyboard)
        return;
    Refresh();
    bool blocking = false;
    engine::GameObject* scope = Scope(&blocking);
    if (!scope) return;
    const ScopeKind kind = blocking ? ScopeKind::Blocking : KindOf(*scope);
    const bool keyboard = e.device == engine::KeyEvent::Device::Keyboard;

    if (keyboard && engine::KeyInput::SameKey(e.name, "Tab")) {
        events->SelectNext(*scope, e.shift);
        return;
    }
    if (IsPress(e)) {
        if (e.repeat) return;
        if (!events->SubmitSelected() && kind == ScopeKind::Blocking) {
            events->SelectFirstIfNone(*scope);
            events->SetHighlightSelection(true);
        }
        return;
    }
    // Which directions are the menu's: all of them where nothing walks, the d-pad on a
    // place screen (its stick and keys walk the player out), none on the game screen.
    glm::vec2 direction{0.0f};
    if (kind == ScopeKind::Blocking) direction = DirectionOf(e, true);
    else if (kind == ScopeKind::Place && !keyboard && e.name.starts_with("dp")) direction = DirectionOf(e, false);
    if (direction != glm::vec2(0.0f)) events->MoveSelection(*scope, direction);
}

void UiNavigator::Describe(engine::SchemaBuilder<UiNavigator>) {}
