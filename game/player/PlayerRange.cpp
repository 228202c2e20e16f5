/*
 * Trigger callbacks keep a list of zombies, and a timer in Update turns that list into one target
 * written to the attack system of the character found in Awake. The target is only as fresh as the
 * last timed search, so a zombie that leaves stays targeted until the next one. SetScale is a
 * separate path: it maps a weapon to a radius kind through the settings table, and for the Normal
 * kind reads the size from the saved upgrades.
 */
#include "game/player/PlayerRange.h"

#include <algorithm>
#include <limits>

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/player/Player.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/WeaponCatalog.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieHealth.h"

void PlayerRange::Awake() { _player = GetComponentInParent<::Player>(); }

void PlayerRange::OnTriggerEnter(engine::Collider& other) {
    Zombie* zombie = other.gameObject().GetComponent<Zombie>();
    if (!zombie) return;
    const ZombieHealth* health = zombie->ZombieHealth();
    // A body can still touch the trigger at zero health, so it is turned away here; one with no
    // health component is not listed either.
    if (!health || health->Health <= 0) return;
    // Keeps each zombie to one entry, however often an enter is raised for it.
    for (const auto& ref : _zombiesInRange)
        if (ref.Get() == zombie) return;
    _zombiesInRange.emplace_back(zombie);
}

void PlayerRange::OnTriggerExit(engine::Collider& other) {
    Zombie* zombie = other.gameObject().GetComponent<Zombie>();
    if (!zombie) return;
    std::erase_if(_zombiesInRange, [zombie](const engine::Ref<Zombie>& ref) { return ref.Get() == zombie; });
}

// Compares squared distances, which order the same as real ones and need no root: offsets (3, 0,
// 4) and (0, 0, 6) give 25 and 36, so the first wins. An empty list gives null.
Zombie* PlayerRange::NearestZombie() {
    // A zombie destroyed inside the range raises no exit; it simply counts as gone.
    std::erase_if(_zombiesInRange, [](const engine::Ref<Zombie>& ref) { return !ref; });
    const glm::vec3 from = transform().position();
    Zombie* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : _zombiesInRange) {
        const glm::vec3 d = ref->transform().position() - from;
        const float squared = glm::dot(d, d);
        if (squared < best) {  // strictly nearer: on a tie the earlier entry stays
            best = squared;
            nearest = ref.Get();
        }
    }
    return nearest;
}

void PlayerRange::Update() {
    // Time is added after this test, so the first search waits until 0.5 s has built up, and the
    // frame that reaches 0.5 searches on the next call. Any excess over 0.5 is dropped at the
    // reset.
    if (_timer >= _durationBetweenCalls) {
        _timer = 0.0f;
        // A null result is passed on as well, which clears the old target once the range is empty.
        Zombie* target = NearestZombie();
        ::Player* player = _player.Get();
        if (PlayerAttackSystem* attack = player ? player->PlayerAttackSystem() : nullptr)
            attack->TargetZombie = target;
        else
            DataFault::LogOnce(gameObject(), "PlayerRange: no character with a PlayerAttackSystem above the range");
    }
    _timer += engine::Time::deltaTime();
}

float PlayerRange::NormalRadius() const {
    const SaveManager* save = SaveManager::TryInstance();
    const PlayerUpgradeSettings* upgrades = save ? save->SaveState.PlayerUpgradeSettings.get() : nullptr;
    // Matches on the entry's Level, not its place in the list, so the saved list may be in any
    // order; the first match wins.
    if (upgrades)
        for (const MaxRadiusLevel& entry : upgrades->MaxRadius)
            if (entry.Level == upgrades->CurrentMaxRadiusLevel) return entry.MaxRadius;
    DataFault::LogOnce(gameObject(), "PlayerRange: the saved MaxRadius list has no entry with Level " +
                                         std::to_string(upgrades ? upgrades->CurrentMaxRadiusLevel : 0) + "; radius 1 is used");
    return 1.0f;
}

void PlayerRange::SetScale(const Weapon* weapon) {
    const auto* solo = dynamic_cast<const WeaponSolo*>(weapon);
    const auto* craft = dynamic_cast<const WeaponCraft*>(weapon);
    // A null weapon fails both casts and ends here with scale 1. Past this point the weapon is not
    // null, and when it is not solo it is craft.
    if (!solo && !craft) {
        transform().SetLocalScale(glm::vec3(1.0f));
        return;
    }
    const PlayerWeaponRadiusSettings* settings = _playerWeaponRadiusSettings.get();
    bool found = false;
    PlayerRadiusType kind = PlayerRadiusType::Normal;
    if (settings && solo) {
        for (const auto& entry : settings->PlayerWeaponSoloRadius)
            if (entry.WeaponType == solo->WeaponTypeF()) {
                kind = entry.PlayerRadiusType;
                found = true;
                break;
            }
    } else if (settings) {
        for (const auto& entry : settings->PlayerWeaponCraftRadius)
            if (entry.WeaponCraftType == craft->WeaponCraftTypeF()) {
                kind = entry.PlayerRadiusType;
                found = true;
                break;
            }
    }
    // Reached both when the settings are unset and when they lack this weapon; kind is still
    // Normal in either case.
    if (!found)
        DataFault::LogOnce(gameObject(), "PlayerRange: _playerWeaponRadiusSettings has no radius entry for " +
                                             (weapon->WeaponName.empty() ? std::string("this weapon") : weapon->WeaponName) +
                                             "; it is sized as Normal");
    float s = 1.0f;
    switch (kind) {
        case PlayerRadiusType::Normal: s = NormalRadius(); break;
        case PlayerRadiusType::Close: s = kCloseScale; break;
        case PlayerRadiusType::None: s = 0.0f; break;
        default: s = 1.0f; break;
    }
    transform().SetLocalScale(glm::vec3(s));
}

void PlayerRange::Describe(engine::SchemaBuilder<PlayerRange> schema) {
    schema.Field("_playerWeaponRadiusSettings", &PlayerRange::_playerWeaponRadiusSettings)
        .Check([](const PlayerRange& r, engine::LoadContext& ctx, const std::string& p) {
            // A range of its own size still finds targets; only the equip-time sizing is lost.
            if (!r._playerWeaponRadiusSettings)
                ctx.Warning(p + "/_playerWeaponRadiusSettings", "is not set: every weapon sizes the range as Normal");
        });
}
