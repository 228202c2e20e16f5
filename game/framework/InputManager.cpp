#include "game/framework/InputManager.h"

#include "engine/data/Schema.h"
#include "engine/input/TouchInput.h"
#include "engine/platform/Screen.h"
#include "engine/ui/FloatingJoystick.h"
#include "game/core/LevelManager.h"

void InputManager::OnEnable() {
    engine::TouchInput* touch = engine::TouchInput::TryInstance();
    if (!touch) return;
    switch (_inputType) {
        case ::InputType::Drag:
            touch->OnFingerUpdate(this, [this](const engine::Finger& f) { DragInput(f); });
            break;
        case ::InputType::StaticJoystick:
            touch->OnFingerUpdate(this, [this](const engine::Finger& f) { JoystickInput(f); });
            break;
        case ::InputType::DynamicJoystick:
            touch->OnFingerUpdate(this, [this](const engine::Finger& f) { DynamicJoystickInput(f); });
            break;
        default:  // an unknown mode from data feeds nothing, but touching is still tracked
            break;
    }
    touch->OnFingerUpdate(this, [this](const engine::Finger& f) { OnCheckTouching(f); });
}

void InputManager::OnDisable() {
    // Everything subscribed under this key goes, whatever the mode is now: a handler left
    // behind after a mode change would call into a disabled or freed manager.
    if (engine::TouchInput* touch = engine::TouchInput::TryInstance()) touch->Unsubscribe(this);
}

bool InputManager::AcceptsInput(const InputManager& manager) {
    if (LevelManager::CurrentLevelState != LevelState::LevelStarted || manager._preventInput) {
        _deltaVector = glm::vec2(0.0f);
        return false;
    }
    return true;
}

void InputManager::DragInput(const engine::Finger& finger) {
    if (!AcceptsInput(*this)) return;
    _deltaVector = finger.scaledDelta;
}

void InputManager::JoystickInput(const engine::Finger& finger) {
    if (!AcceptsInput(*this)) return;
    // A virtual stick centred where the finger went down, in the same units as a drag.
    _deltaVector = finger.deltaSinceDown / engine::Screen::dpiScale();
}

void InputManager::DynamicJoystickInput(const engine::Finger& /*finger*/) {
    if (!AcceptsInput(*this)) return;
    // A level without its joystick is a data fault; it reads as a stick at rest.
    const engine::FloatingJoystick* joystick = _dynamicJoystick.Get();
    _deltaVector = joystick ? joystick->Direction() : glm::vec2(0.0f);
}

void InputManager::OnCheckTouching(const engine::Finger& finger) { _isTouching = finger.isActive; }

/// Modes are numbers in data; one outside the known three is kept and feeds nothing.
void InputManager::Describe(engine::SchemaBuilder<InputManager> schema) {
    Singleton::Describe(schema.As<Singleton>());
    schema.Field("_inputType", &InputManager::_inputType)
        .Field("_dynamicJoystick", &InputManager::_dynamicJoystick)
        .Field("_preventInput", &InputManager::_preventInput);
}
