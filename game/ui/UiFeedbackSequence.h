#pragma once
#include "game/ui/UiPanelType.h"

/// The short celebration after an equip, a merge or a purchase on a place screen: the
/// screen gives way to the bare game panel for one second with movement input off, the
/// character's upgrade effect plays at 0.3 s, then the place screen comes back alone.
/// All steps are real-time delayed calls scheduled at once; none can be cancelled.
struct UiFeedbackSequence {
    /// The panel that comes back after one second.
    UiPanelType ReopenedPanel = UiPanelType::PlaceCraftPanel;
    /// The inventory row closes the screen before it stops input; the others stop input first.
    bool PanelFirst = false;
    /// The weapon upgrade rows give input back with the effect, at 0.3 s, not at 1 s.
    bool InputReturnsWithEffect = false;

    void Play() const;

    static constexpr float EffectDelaySeconds = 0.3f;
    static constexpr float ReopenDelaySeconds = 1.0f;
};
