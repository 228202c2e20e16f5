/*
 * Shows the level number and progress on the game panel, rewriting the caption whenever a level
 * opens while the component is enabled; the bar moves only through SetProgressBar.
 */
#include "game/ui/UiLevelProgressManager.h"

#include <string>

#include "engine/data/Schema.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"

namespace Zanthe::UiSystem {

// The handler captures this and is keyed by it, so OnDisable must remove it under the same key.
void UiLevelProgressManager::OnEnable() { LevelManager::OnLevelOpened.Subscribe(this, [this] { SetLevelId(); }); }

void UiLevelProgressManager::OnDisable() { LevelManager::OnLevelOpened.Unsubscribe(this); }

void UiLevelProgressManager::SetLevelId() {
    if (engine::Text* text = _levelText.Get())
        text->SetText("LEVEL " + std::to_string(SaveManager::Instance()->SaveState.LevelCounter));
}

void UiLevelProgressManager::SetProgressBar(float targetProgressValue) {
    if (engine::Slider* slider = _progressSlider.Get()) slider->SetValue(targetProgressValue);
}

void UiLevelProgressManager::Describe(engine::SchemaBuilder<UiLevelProgressManager> schema) {
    schema.Field("_progressSlider", &UiLevelProgressManager::_progressSlider).Field("_levelText", &UiLevelProgressManager::_levelText);
}

}  // namespace Zanthe::UiSystem
