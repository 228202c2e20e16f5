#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

/// The look of the damage flash: while its object is shown, the red overlay fades from
/// its peak to clear. The UI manager decides how long the object stays shown.
class UiDamageFlash : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiDamageFlash> schema);
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetAlpha(float alpha);
    float Alpha() const;

    float _flashAlpha = 0.45f;
    float _fadeSeconds = 0.3f;
    engine::Tween _fade;
};
