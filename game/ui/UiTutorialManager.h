#pragma once
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/ui/UiTutorialTypes.h"

class UiTutorial;

namespace Zanthe::UiSystem {

/// Shows the configured tutorial hint while a level waits for its first touch.
class UiTutorialManager : public engine::Component {
public:
    static void Describe(engine::SchemaBuilder<UiTutorialManager> schema);
    void SetUiTutorialActive();
    void SetUiTutorialInactive();
    /// The first collected hint of that type, or null.
    UiTutorial* GetUiTutorial(UiTutorialTypes targetUiTutorialTypes) const;
    void CloseAllUiTutorials();
    void OpenUiTutorial(UiTutorial* targetUiTutorial);

    engine::GameObject* TargetTutorialObject() const { return _targetTutorialObject.Get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();

    std::vector<engine::Ref<UiTutorial>> _uiTutorials;
    UiTutorialTypes _targetUiTutorial = UiTutorialTypes::DragToMove;
    engine::Ref<engine::GameObject> _targetTutorialObject;
    engine::Tween _pendingSubscribe;
};

}  // namespace Zanthe::UiSystem
