#pragma once
#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/settings/SettingsOption.h"

namespace engine {
class Button;
class Slider;
class Text;
}  // namespace engine

/// Marks one row of the settings screen: which setting it is, the text that shows the
/// value, and the slider (volumes, strength) or the button (everything else) that changes it.
class UiSettingsOption : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiSettingsOption> schema);

    SettingsOption Option = SettingsOption::Mute;
    engine::Slider* slider() const { return _slider.Get(); }
    engine::Button* button() const { return _button.Get(); }
    engine::Text* valueText() const { return _valueText.Get(); }

private:
    engine::Ref<engine::Text> _valueText;
    engine::Ref<engine::Slider> _slider;
    engine::Ref<engine::Button> _button;
};
