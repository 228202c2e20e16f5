#pragma once
#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/framework/InputType.h"

namespace engine {
class FloatingJoystick;
struct Finger;
}  // namespace engine

/// Turns the touch library's finger updates into the one movement vector of the game.
/// x is sideways (world X), y forward (world Z).
class InputManager : public Singleton<InputManager> {
public:
    static void Describe(engine::SchemaBuilder<InputManager> schema);
    /// The latest movement input. Kept between updates and across scene switches.
    static glm::vec2 DeltaVector() { return _deltaVector; }

    ::InputType InputType() const { return _inputType; }
    bool IsTouching() const { return _isTouching; }
    void SetIsTouching(bool value) { _isTouching = value; }
    bool PreventInput() const { return _preventInput; }
    void SetPreventInput(bool value) { _preventInput = value; }

    /// While true every update forces DeltaVector to zero (celebrations of purchases).
    bool _preventInput = false;

    // Finger-update handlers, run by the touch library at the frame's input step.
    void DragInput(const engine::Finger& finger);
    void JoystickInput(const engine::Finger& finger);
    void DynamicJoystickInput(const engine::Finger& finger);
    void OnCheckTouching(const engine::Finger& finger);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// False, after zeroing the vector, when input must not move anything now.
    static bool AcceptsInput(const InputManager& manager);

    ::InputType _inputType = ::InputType::Drag;
    static inline glm::vec2 _deltaVector{0.0f};
    engine::Ref<engine::FloatingJoystick> _dynamicJoystick;
    bool _isTouching = false;
};
