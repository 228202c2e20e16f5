#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace Zanthe::UiSystem {

/// The level caption and progress bar of the game panel.
class UiLevelProgressManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiLevelProgressManager> schema);
    /// Writes "LEVEL n" from the saved record's level counter.
    void SetLevelId();
    void SetProgressBar(float targetProgressValue);

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Slider> _progressSlider;
    engine::Ref<engine::Text> _levelText;
};

}  // namespace Zanthe::UiSystem
