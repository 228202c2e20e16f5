/*
 * Lists the core types for the data layer, each under a text name, and the call chosen marks it as
 * a record, an asset or a component. The groups are level flow, player upgrades, saving and score,
 * then scene helpers and shared settings. Some components also offer methods by name.
 */
#include "game/core/CoreComponents.h"

#include "engine/data/Schema.h"
#include "game/core/AnimationSettings.h"
#include "game/core/EnableHelper.h"
#include "game/core/GameManager.h"
#include "game/core/GameStarter.h"
#include "game/core/GhostObject.h"
#include "game/core/InventoryManager.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/PlayerCoin.h"
#include "game/core/LockCameraExtension.h"
#include "game/core/LookAt.h"
#include "game/core/ParticleManager.h"
#include "game/core/PlayerUpgradeSettings.h"
#include "game/core/RaycastPaddingHelper.h"
#include "game/core/SaveManager.h"
#include "game/core/ScoreManager.h"
#include "game/core/ScoreSettings.h"
#include "game/core/Scaler.h"
#include "game/core/TagSettings.h"
#include "game/core/Undestroyable.h"
#include "game/core/VisualGizmoAdder.h"

using namespace engine;

void RegisterCoreComponents() {
    // Level is the record that LevelManager's list is made of, and it is registered ahead of the
    // manager.
    RegisterRecord<Level>("Level");
    RegisterComponent<LevelManager>("LevelManager");
    RegisterComponent<GameManager>("GameManager");
    RegisterComponent<GameStarter>("GameStarter");
    RegisterComponent<InventoryManager>("InventoryManager");
    RegisterComponent<Undestroyable>("Undestroyable");
    RegisterComponent<EnableHelper>("EnableHelper");
    RegisterComponent<LevelReferences>("LevelReferences");

    // The text is separate from the C++ name: renaming a class does not change the name it is
    // registered under, and changing the text does.
    RegisterRecord<MaxHealthLevel>("MaxHealthLevel");
    RegisterRecord<MaxInventoryCapacityLevel>("MaxInventoryCapacityLevel");
    RegisterRecord<MaxSpeedLevel>("MaxSpeedLevel");
    RegisterRecord<MaxRadiusLevel>("MaxRadiusLevel");
    RegisterRecord<MaxStackCapacityLevel>("MaxStackCapacityLevel");
    RegisterRecord<MaxProfitLevel>("MaxProfitLevel");
    RegisterRecord<MaxWeaponDamageLevel>("MaxWeaponDamageLevel");
    RegisterRecord<MaxWeaponSpeedLevel>("MaxWeaponSpeedLevel");
    RegisterAsset<PlayerUpgradeSettings>("PlayerUpgradeSettings");

    RegisterComponent<SaveManager>("SaveManager");
    // The registered names leave out the Zanthe::ScoreSystem namespace, so they must not clash
    // with a plain type of the same name.
    RegisterAsset<Zanthe::ScoreSystem::ScoreSettings>("ScoreSettings");
    // Offers chains on the registration and takes the method's name as text, so a renamed method
    // needs its text here looked at too.
    RegisterComponent<Zanthe::ScoreSystem::ScoreManager>("ScoreManager")
        .Offers("SetTotalScore")
        .Offers("SetLevelScore");
    RegisterComponent<PlayerCoin>("PlayerCoin");

    RegisterComponent<GhostObject>("GhostObject");
    RegisterComponent<Scaler>("Scaler");
    RegisterComponent<LookAt>("LookAt");
    RegisterComponent<LockCameraExtension>("LockCameraExtension");
    RegisterComponent<VisualGizmoAdder>("VisualGizmoAdder");
    RegisterComponent<RaycastPaddingHelper>("RaycastPaddingHelper");
    RegisterComponent<ParticleManager>("ParticleManager").Offers("PlayParticle").Offers("StopParticle");
    RegisterAsset<TagSettings>("TagSettings");
    RegisterAsset<AnimationSettings>("AnimationSettings");
}
