#pragma once
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// The look of the damage flash: while its object is shown, the red overlay fades from
/// its peak to clear. The UI manager decides how long the object stays shown. With the
/// player's reduced damage flash only a thin pulse along the screen's edges shows
/// (`_edgePulse`, whose images fade instead of the overlay).
class UiDamageFlash : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiDamageFlash> schema);
    void OnEnable() override;
    void OnDisable() override;

    /// The overlay's alpha now (0 in the reduced mode).
    float Alpha() const;
    /// The edge pulse's alpha now (0 in the full mode).
    float EdgeAlpha() const;

private:
    void SetAlpha(float alpha);
    void SetEdgeAlpha(float alpha);
    std::vector<engine::Image*> EdgeImages() const;

    float _flashAlpha = 0.45f;
    float _fadeSeconds = 0.3f;
    engine::Ref<engine::GameObject> _edgePulse;
    float _edgeAlpha = 0.8f;
    engine::Tween _fade;
};
