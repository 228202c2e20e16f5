#include "game/ui/UiTutorialManager.h"

#include "engine/data/Schema.h"
#include "engine/tween/Tweens.h"
#include "game/core/LevelManager.h"
#include "game/ui/UiTutorial.h"

namespace Zanthe::UiSystem {

void UiTutorialManager::Awake() {
    // Only the hints active now take part: a layout parks its spare hints inactive.
    _uiTutorials.clear();
    for (UiTutorial* tutorial : GetComponentsInChildren<UiTutorial>(false)) _uiTutorials.emplace_back(tutorial);
    UiTutorial* target = GetUiTutorial(_targetUiTutorial);
    _targetTutorialObject = target ? &target->gameObject() : nullptr;
    SetUiTutorialActive();
}

void UiTutorialManager::OnEnable() {
    // The creation step has shown the hint already; the level events are taken a moment
    // later, once every manager built with us has had its own start-up.
    _pendingSubscribe.Kill();
    _pendingSubscribe = engine::Tweens::DelayedCall(0.01f, [this] { Subscribe(); }, this);
}

void UiTutorialManager::OnDisable() {
    // A subscription still waiting must not land after we are gone.
    _pendingSubscribe.Kill();
    LevelManager::OnLevelOpened.Unsubscribe(this);
    LevelManager::OnLevelStarted.Unsubscribe(this);
}

void UiTutorialManager::Subscribe() {
    if (!isActiveAndEnabled()) return;
    LevelManager::OnLevelOpened.Subscribe(this, [this] { SetUiTutorialActive(); });
    LevelManager::OnLevelStarted.Subscribe(this, [this] { SetUiTutorialInactive(); });
    // A level that started in the moment before we listened sent its start to nobody.
    if (LevelManager::CurrentLevelState == LevelState::LevelStarted) SetUiTutorialInactive();
}

void UiTutorialManager::SetUiTutorialActive() {
    if (engine::GameObject* hint = _targetTutorialObject.Get()) hint->SetActive(true);
}

void UiTutorialManager::SetUiTutorialInactive() {
    if (engine::GameObject* hint = _targetTutorialObject.Get()) hint->SetActive(false);
}

UiTutorial* UiTutorialManager::GetUiTutorial(UiTutorialTypes targetUiTutorialTypes) const {
    for (const auto& ref : _uiTutorials)
        if (UiTutorial* tutorial = ref.Get(); tutorial && tutorial->UiTutorialTypes == targetUiTutorialTypes)
            return tutorial;
    return nullptr;
}

void UiTutorialManager::CloseAllUiTutorials() {
    for (const auto& ref : _uiTutorials)
        if (UiTutorial* tutorial = ref.Get()) tutorial->gameObject().SetActive(false);
}

void UiTutorialManager::OpenUiTutorial(UiTutorial* targetUiTutorial) {
    CloseAllUiTutorials();
    if (targetUiTutorial) targetUiTutorial->gameObject().SetActive(true);
}

void UiTutorialManager::Describe(engine::SchemaBuilder<UiTutorialManager> schema) {
    schema.Field("_targetUiTutorial", &UiTutorialManager::_targetUiTutorial);
}

}  // namespace Zanthe::UiSystem
