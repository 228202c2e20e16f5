#pragma once
#include <array>
#include <string>

#include <glm/glm.hpp>

#include "engine/data/Describe.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

struct UiTexture;

enum class JoystickAxes { Both, Horizontal, Vertical };

template <> struct EnumNames<JoystickAxes> { static constexpr std::array names{"Both", "Horizontal", "Vertical"}; };

/// An on-screen stick over an area (this object's rect). A finger that goes down in the
/// area brings the background there; dragging moves the handle and gives a direction
/// of length at most 1, zero inside the dead zone and once the finger lifts (the lift
/// is handled before the finger's last update). On lift the background goes back to
/// its resting place, which keys and a gamepad press as the touch library's virtual
/// finger. The background and handle are child rects when given, else drawn here as
/// discs.
class FloatingJoystick final : public Selectable {
public:
    static void Describe(SchemaBuilder<FloatingJoystick> schema);
    FloatingJoystick();

    glm::vec2 Direction() const { return _input; }
    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    bool isHeld() const { return _finger >= 0; }
    /// The screen pixel of the background's centre at rest.
    glm::vec2 restingCenter() const { return _restCenter; }

    /// Fraction of the background's radius the handle may travel.
    void SetHandleRange(float range) { _handleRange = range; }
    /// Fraction of the background's radius below which the direction is zero.
    void SetDeadZone(float deadZone) { _deadZone = deadZone; }
    void SetAxes(JoystickAxes axes) { _axes = axes; }
    RectTransform* background() const { return _background.Get(); }
    RectTransform* handle() const { return _handle.Get(); }
    /// The background's resting place is where it is now.
    void SetBackground(RectTransform* background);
    void SetHandle(RectTransform* handle) { _handle = handle; }

    bool IsRaycastTarget() const override { return true; }
    void PopulateDrawList(UiDrawContext& draw) override;
    void OnLayoutDone() override;
    void OnPointerDown(const Finger& finger) override;
    void OnDrag(const Finger& finger) override;
    void OnPointerUp(const Finger& finger, bool releasedOverSelf) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float RadiusPixels() const;
    void Track(glm::vec2 pixels);
    void Release();
    void ShowBackground(bool shown);
    const UiTexture* Picture(const std::string& path, const char* field) const;
    glm::vec2 ComputeRestCenter() const;

    // Designer values.
    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    float _handleRange = 1.0f;
    float _deadZone = 0.0f;
    JoystickAxes _axes = JoystickAxes::Both;
    bool _hideWhenIdle = false;
    // The look drawn here when no background rect is given, in canvas units.
    glm::vec2 _restPosition{0.5f, 0.2f};  // normalised point of the area
    float _backgroundSize = 300.0f;
    float _handleSize = 140.0f;
    std::string _backgroundSprite;
    std::string _handleSprite;
    glm::vec4 _backgroundColor{1.0f, 1.0f, 1.0f, 0.35f};
    glm::vec4 _handleColor{1.0f, 1.0f, 1.0f, 0.8f};

    int _finger = -1;
    glm::vec2 _input{0.0f};
    glm::vec2 _center{0.0f};      // pixels, while held
    glm::vec2 _restCenter{0.0f};  // pixels
    bool _restKnown = false;
    glm::vec2 _backgroundRest{0.0f};  // its anchored position at rest
    const UiTexture* _backgroundTexture = nullptr;
    const UiTexture* _handleTexture = nullptr;
};

}  // namespace engine
