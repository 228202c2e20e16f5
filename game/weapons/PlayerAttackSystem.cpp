/*
 * Decides which attack weapon the character shows and when its attack animation runs. Awake sorts
 * the weapon children into solo and craft lists, and Start restores the last selected weapon from
 * the save. SetActiveWeapon matches a weapon record to a child, shows it, sets the range, saves
 * the choice and picks the radius type. Update then reads that type together with TargetZombie to
 * open or close the animation, unless PreventAttack holds it back. The order matters: selection
 * needs the lists built by Awake, and the damage-level model needs the weapon already chosen.
 */
#include "game/weapons/PlayerAttackSystem.h"

#include <set>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerRange.h"
#include "game/weapons/Weapon.h"
#include "game/weapons/WeaponFaultLog.h"
#include "game/weapons/attack/PlayerAttackWeaponCraft.h"
#include "game/weapons/attack/PlayerAttackWeaponSolo.h"
#include "game/zombies/Zombie.h"

namespace {

// Lets callers pass references that the designer left empty; those are skipped without a log line.
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

}  // namespace

void PlayerAttackSystem::Awake() {
    _player = GetComponent<::Player>();
    _extraObjects = {_wheelChair, _wheelchairOil, _wheelchairBattery};
    // Cleared first so that a repeated Awake does not list the children twice.
    PlayerAttackWeaponsSolo.clear();
    PlayerAttackWeaponCraft.clear();
    if (engine::GameObject* parent = _playerAttackWeaponParent.Get()) {
        for (engine::Transform* child : parent->transform().children()) {
            auto* weapon = child->gameObject().GetComponent<PlayerAttackWeapon>();
            // GetComponent may find nothing; dynamic_cast of a null pointer gives null, so such a
            // child falls through both tests to the report.
            if (auto* solo = dynamic_cast<PlayerAttackWeaponSolo*>(weapon)) {
                PlayerAttackWeaponsSolo.emplace_back(solo);
            } else if (auto* craft = dynamic_cast<::PlayerAttackWeaponCraft*>(weapon)) {
                PlayerAttackWeaponCraft.emplace_back(craft);
            } else {
                WeaponFaultLog::ReportOnce(child->gameObject(), "a child of _playerAttackWeaponParent without an attack weapon");
            }
        }
    } else {
        WeaponFaultLog::ReportOnce(gameObject(), "_playerAttackWeaponParent is not set: no weapon can be shown");
    }
    // Null returns before the save is written, so the stored choice is still there for Start to
    // read.
    SetActiveWeapon(nullptr);
}

void PlayerAttackSystem::Start() {
    if (SaveManager* save = SaveManager::TryInstance()) SetActiveWeapon(save->SaveState.LastSelectedWeapon);
}

void PlayerAttackSystem::Update() {
    if (_preventAttack) return;
    PlayerAttackWeapon* weapon = _currentPlayerAttackWeapon.Get();
    // None stands for weapons that ignore TargetZombie: the animation is requested at every
    // Update, without the _isAnimReset latch used below.
    if (_currentPlayerRadiusType == PlayerRadiusType::None) {
        // The wheelchair crafts strike by contact, so they swing whether or not anything is near.
        if (weapon) weapon->OpenCorrectAnim();
        return;
    }
    if (TargetZombie) {
        // The latch makes the animation open once per engagement, not at every Update while a
        // target is present.
        if (!_isAnimReset) {
            _isAnimReset = true;
            if (weapon) weapon->OpenCorrectAnim();
        }
        return;
    }
    if (::Player* player = _player.Get())
        if (PlayerAnimation* animation = player->PlayerAnimation()) animation->CloseAllAnimLayers();
    // Releases the latch, so the next target opens the animation again.
    _isAnimReset = false;
}

void PlayerAttackSystem::SetActiveWeapon(std::shared_ptr<Weapon> newWeapon) {
    _activeWeapon = std::move(newWeapon);
    // Null just drops the record; the children, the radius type and the save stay as they were.
    if (!_activeWeapon) return;

    for (const auto& solo : PlayerAttackWeaponsSolo)
        if (solo) solo->gameObject().SetActive(false);
    for (const auto& craft : PlayerAttackWeaponCraft)
        if (craft) craft->gameObject().SetActive(false);

    // Stays null when no child matches. The loops do not stop at a match, so with two children of
    // one type the later one is chosen.
    PlayerAttackWeapon* chosen = nullptr;
    if (const auto* soloRecord = dynamic_cast<const WeaponSolo*>(_activeWeapon.get()); soloRecord && _activeWeapon->IsSolo()) {
        for (const auto& solo : PlayerAttackWeaponsSolo)
            if (solo && solo->WeaponSolo.WeaponTypeF() == soloRecord->WeaponTypeF()) chosen = solo.Get();
    } else if (const auto* craftRecord = dynamic_cast<const WeaponCraft*>(_activeWeapon.get()); craftRecord && _activeWeapon->IsCraft()) {
        for (const auto& craft : PlayerAttackWeaponCraft)
            if (craft && craft->WeaponCraft.WeaponCraftTypeF() == craftRecord->WeaponCraftTypeF()) chosen = craft.Get();
    }
    if (chosen) {
        chosen->gameObject().SetActive(true);
    } else {
        WeaponFaultLog::ReportOnce(gameObject(), "no attack-weapon child for " + _activeWeapon->WeaponName +
                                                     ": the character shows and swings nothing");
    }

    if (::Player* player = _player.Get())
        if (PlayerRange* range = player->PlayerRange()) range->SetScale(_activeWeapon.get());

    // Saved even when no child was found, since the record and not the child is what the player
    // selected.
    if (SaveManager* save = SaveManager::TryInstance()) {
        save->SaveState.LastSelectedWeapon = _activeWeapon;
        save->Save();
    }

    // Must come before OpenCorrectDamageLevelObject, which reads this reference.
    _currentPlayerAttackWeapon = chosen;
    // Comes before the switch; the other way round it would hide the oil or battery wheelchair
    // just shown.
    SetActivenessOfExtraObjects(false);
    _currentPlayerRadiusType = PlayerRadiusType::Normal;
    OpenCorrectDamageLevelObject();

    // Null for a solo weapon and for a missing child alike, so both stop here with the Normal
    // radius type.
    auto* craft = dynamic_cast<::PlayerAttackWeaponCraft*>(chosen);
    if (!craft) return;
    // Four of the wheelchair crafts change the type to None; the bow and minigun ones launch
    // projectiles and keep Normal, so they wait for a target.
    switch (craft->WeaponCraft.WeaponCraftTypeF()) {
        case WeaponCraftType::SawWheelChair:
            SetActive(_sawWheelChair, true);
            _currentPlayerRadiusType = PlayerRadiusType::None;
            break;
        case WeaponCraftType::BowWheelChair: SetActive(_bowWheelChair, true); break;
        case WeaponCraftType::MinigunWheelChair: SetActive(_minigunWheelChair, true); break;
        case WeaponCraftType::ShovelWheelChair:
            SetActive(_shovelWheelChair, true);
            _currentPlayerRadiusType = PlayerRadiusType::None;
            break;
        case WeaponCraftType::WheelChairOil:
            SetActive(_wheelchairOil, true);
            _currentPlayerRadiusType = PlayerRadiusType::None;
            break;
        case WeaponCraftType::WheelChairBattery:
            SetActive(_wheelchairBattery, true);
            _currentPlayerRadiusType = PlayerRadiusType::None;
            break;
        default: break;
    }
}

// Hides every model first, so each early exit below leaves none showing instead of an outdated
// one.
void PlayerAttackSystem::OpenCorrectDamageLevelObject() {
    PlayerAttackWeapon* weapon = _currentPlayerAttackWeapon.Get();
    if (!weapon) return;
    for (const auto& model : weapon->damageLevelObjects) SetActive(model, false);
    const auto* solo = dynamic_cast<const WeaponSolo*>(_activeWeapon.get());
    if (!solo || !_activeWeapon->IsSolo()) return;  // a crafted weapon has a single look
    SaveManager* save = SaveManager::TryInstance();
    WeaponUpgradeSettings* settings = save ? save->SaveState.WeaponUpgradeSettings.get() : nullptr;
    const WeaponSoloUpgradeData* track = settings ? settings->FindSolo(solo->WeaponTypeF()) : nullptr;
    if (!track) {
        WeaponFaultLog::ReportOnce(gameObject(), "no upgrade track for " + solo->WeaponName + ": no damage-level model shown");
        return;
    }
    const int level = track->CurrentAttackDamageLevel;
    // The level is used directly as an index: with three models, levels 0 to 2 are valid and 3 is
    // reported.
    if (level < 0 || level >= static_cast<int>(weapon->damageLevelObjects.size())) {
        WeaponFaultLog::ReportOnce(weapon->gameObject(), "damageLevelObjects has no model for damage level " + std::to_string(level));
        return;
    }
    SetActive(weapon->damageLevelObjects[level], true);
}

// Closes the layers itself because Update returns at once while the flag is set. Clearing the
// latch lets the animation reopen after AllowAttack if a target is still there.
void PlayerAttackSystem::PreventAttack() {
    _preventAttack = true;
    if (::Player* player = _player.Get())
        if (PlayerAnimation* animation = player->PlayerAnimation()) animation->CloseAllAnimLayers();
    _isAnimReset = false;
}

void PlayerAttackSystem::AllowAttack() { _preventAttack = false; }

void PlayerAttackSystem::SetActivenessOfExtraObjects(bool value) {
    for (const auto& object : _extraObjects) SetActive(object, value);
}

// Swaps the reference alone; the visible child, radius type and save are left to SetActiveWeapon.
void PlayerAttackSystem::SetCurrentPlayerAttackWeapon(PlayerAttackWeapon* playerAttackWeapon) {
    _currentPlayerAttackWeapon = playerAttackWeapon;
}

// The weapon lists are not described here, because Awake builds them from the children of
// _playerAttackWeaponParent.
void PlayerAttackSystem::Describe(engine::SchemaBuilder<PlayerAttackSystem> schema) {
    schema.Field("_playerAttackWeaponParent", &PlayerAttackSystem::_playerAttackWeaponParent)
        .Field("_wheelChair", &PlayerAttackSystem::_wheelChair)
        .Field("_sawWheelChair", &PlayerAttackSystem::_sawWheelChair)
        .Field("_bowWheelChair", &PlayerAttackSystem::_bowWheelChair)
        .Field("_minigunWheelChair", &PlayerAttackSystem::_minigunWheelChair)
        .Field("_shovelWheelChair", &PlayerAttackSystem::_shovelWheelChair)
        .Field("_wheelchairOil", &PlayerAttackSystem::_wheelchairOil)
        .Field("_wheelchairBattery", &PlayerAttackSystem::_wheelchairBattery);
}
