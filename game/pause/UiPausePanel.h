#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// The pause panel's own root: its buttons' calls, and its fade-in on the real clock (the
/// game clock stands still while the panel is up).
class UiPausePanel : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiPausePanel> schema);

    /// The fade-in tween of this opening; inactive once it ended.
    const engine::Tween& FadeTween() const { return _fade; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fadeSeconds = 0.2f;
    float _backgroundAlpha = -1.0f;  // the layout's own, read once
    engine::Tween _fade;
};
