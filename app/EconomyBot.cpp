#include "app/EconomyBot.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <limits>

#include "engine/nav/NavWorld.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PlayStats.h"
#include "game/core/SaveManager.h"
#include "game/places/Place.h"
#include "game/places/PlaceCollision.h"
#include "game/places/PlaceCraft.h"
#include "game/places/PlaceUpgradePlayer.h"
#include "game/places/PlaceUpgradeWeapon.h"
#include "game/places/SellPlaceCollision.h"
#include "game/player/Player.h"
#include "game/player/PlayerStack.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/ui/UiPlayerUpgradeSlot.h"
#include "game/ui/UiWeaponUpgradeSlot.h"
#include "game/ui/WeaponSoloToBeMergedUi.h"
#include "game/weapons/Weapon.h"

namespace app {

namespace {

/// Past this an errand is given up (a zone out of reach, a screen that does not answer)
/// and not tried again for a while, so the level is still played to its end.
constexpr double kWalkTimeoutSeconds = 30.0;
constexpr double kUseTimeoutSeconds = 20.0;
constexpr double kRetrySeconds = 25.0;
/// The feedback sequence closes the screen for a second after a purchase or a merge.
constexpr double kAfterTapSeconds = 1.3;
constexpr int kMaxTapsPerVisit = 16;

glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }

glm::vec2 Normalised(glm::vec2 d) {
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : glm::vec2(0.0f, 1.0f);
}

template <class PlaceKind>
PlaceCollision* ZoneOf() {
    for (PlaceKind* place : engine::FindObjectsOfType<PlaceKind>())
        if (PlaceCollision* zone = place->PlaceCollision(); zone && !place->IsMarkedForDestroy()) return zone;
    return nullptr;
}

bool IsBase(const std::shared_ptr<Weapon>& weapon) { return weapon && dynamic_cast<const WeaponSolo*>(weapon.get()); }

/// The base weapons the inventory holds, by name, in inventory order.
std::string BaseWeaponsHeld() {
    std::string names;
    const SaveManager* save = SaveManager::TryInstance();
    if (save && save->SaveState.Inventory)
        for (const auto& slot : save->SaveState.Inventory->InventorySlots)
            if (slot && slot->IsSlotFull && IsBase(slot->Weapon)) names += slot->Weapon->WeaponName + ",";
    return names;
}

int BaseWeaponCount() {
    const std::string held = BaseWeaponsHeld();
    return static_cast<int>(std::count(held.begin(), held.end(), ','));
}

template <class List>
void OfferNext(const List& levels, int current, int& cheapest) {
    if (current >= 0 && current + 1 < static_cast<int>(levels.size())) cheapest = std::min(cheapest, levels[current + 1].Price);
}

/// The cheapest next level the player-upgrade rows sell; INT_MAX when every row is at its top.
int CheapestPlayerUpgrade(bool weaponRowsOnly) {
    const SaveManager* save = SaveManager::TryInstance();
    const PlayerUpgradeSettings* s = save ? save->SaveState.PlayerUpgradeSettings.get() : nullptr;
    int cheapest = INT_MAX;
    if (!s) return cheapest;
    // Radius and the all-weapon levels come back to the weapon upgrade screen: a layout may
    // show them there.
    OfferNext(s->MaxRadius, s->CurrentMaxRadiusLevel, cheapest);
    OfferNext(s->MaxWeaponDamage, s->CurrentMaxWeaponDamageLevel, cheapest);
    OfferNext(s->MaxWeaponSpeed, s->CurrentMaxWeaponSpeedLevel, cheapest);
    if (weaponRowsOnly) return cheapest;
    OfferNext(s->MaxHealth, s->CurrentMaxHealthLevel, cheapest);
    OfferNext(s->MaxStackCapacities, s->CurrentMaxStackCapacity, cheapest);
    OfferNext(s->MaxSpeed, s->CurrentMaxSpeedLevel, cheapest);
    OfferNext(s->MaxProfit, s->CurrentMaxProfitLevel, cheapest);
    return cheapest;
}

/// The cheapest next speed or damage level of a base weapon the inventory holds.
int CheapestWeaponUpgrade() {
    const SaveManager* save = SaveManager::TryInstance();
    int cheapest = INT_MAX;
    if (!save || !save->SaveState.WeaponUpgradeSettings || !save->SaveState.Inventory) return cheapest;
    for (const auto& track : save->SaveState.WeaponUpgradeSettings->WeaponSoloUpgradeData) {
        bool held = false;
        for (const auto& slot : save->SaveState.Inventory->InventorySlots)
            if (slot && slot->IsSlotFull && IsBase(slot->Weapon))
                held |= static_cast<const WeaponSolo*>(slot->Weapon.get())->WeaponTypeF() == track.WeaponSolo.WeaponTypeF();
        if (!held) continue;
        OfferNext(track.AttackSpeedLevelsList, track.CurrentAttackSpeedLevel, cheapest);
        OfferNext(track.AttackDamageLevelsList, track.CurrentAttackDamageLevel, cheapest);
    }
    return cheapest;
}

int Money() {
    const SaveManager* save = SaveManager::TryInstance();
    return save ? save->SaveState.MoneyAmount : 0;
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &ancestor) return true;
    return false;
}

bool Pressable(const engine::Button* button) {
    return button && button->IsInteractable() &&
           !button->IsMarkedForDestroy();
}

/// The first pressable button under `root` whose data binds its press to `function` (and,
/// when given, with that object as the argument).
engine::Button* BoundButton(engine::GameObject& root, const char* function, const engine::GameObject* argument = nullptr) {
    for (engine::Button* button : root.GetComponentsInChildren<engine::Button>())
        for (const engine::UiCallBinding& binding : button->onClickBindings())
            if (binding.function == function && (!argument || binding.argument.object.Get() == argument) && Pressable(button))
                return button;
    return nullptr;
}

engine::GameObject* OpenPanel(UiPanelType type) {
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    engine::GameObject* panel = ui ? ui->GetTargetUiPanelObject(type) : nullptr;
    return panel && panel->activeInHierarchy() ? panel : nullptr;
}

}  // namespace

void EconomyBot::BeginLevel() {
    _errand = Errand::None;
    _tapDown = false;
    _path.clear();
    _pathAt = -10.0;
    _stuckSince = -1.0;
    std::fill(std::begin(_retryAfter), std::end(_retryAfter), 0.0);
    _moneyAtUpgradePlayerVisit = _moneyAtUpgradeWeaponVisit = -1;
    _craftTriedFor.clear();
}

engine::GameObject* EconomyBot::Zone(Errand errand) const {
    // Asked for each errand every frame between fights, and a walk of the whole scene each
    // time was a seventh of a headless run: the places stand for the level, so the zone
    // found is kept while it is still in play.
    engine::Ref<engine::Component>& kept = _zones[static_cast<int>(errand)];
    if (engine::Component* zone = kept.Get(); zone && !zone->IsMarkedForDestroy() && zone->gameObject().activeInHierarchy())
        return &zone->gameObject();
    engine::Component* zone = nullptr;
    switch (errand) {
        case Errand::Sell:
            for (SellPlaceCollision* sell : engine::FindObjectsOfType<SellPlaceCollision>())
                if (!zone && !sell->IsMarkedForDestroy()) zone = sell;
            break;
        case Errand::UpgradePlayer: zone = ZoneOf<PlaceUpgradePlayer>(); break;
        case Errand::UpgradeWeapon: zone = ZoneOf<PlaceUpgradeWeapon>(); break;
        case Errand::Craft: zone = ZoneOf<PlaceCraft>(); break;
        case Errand::None: break;
    }
    kept = zone;
    return zone ? &zone->gameObject() : nullptr;
}

bool EconomyBot::Inside(Errand errand) const {
    engine::GameObject* zone = Zone(errand);
    if (!zone) return false;
    if (errand == Errand::Sell) return zone->GetComponent<SellPlaceCollision>()->IsPlayerInside();
    return zone->GetComponent<PlaceCollision>()->IsPlayerInside();
}

EconomyBot::Errand EconomyBot::Choose(Player& player, bool nearlyCleared, double now) const {
    auto ready = [&](Errand e) { return now >= _retryAfter[static_cast<int>(e)] && Zone(e); };
    const PlayerStack* stack = player.GetComponent<PlayerStack>();
    const int carried = stack ? stack->BrainCount() : 0;
    if (carried > 0 && (nearlyCleared || !stack->GetNextEmptyPlayerStackSlot()) && ready(Errand::Sell)) return Errand::Sell;
    const int money = Money();
    if (BaseWeaponCount() >= 2 && BaseWeaponsHeld() != _craftTriedFor && ready(Errand::Craft)) return Errand::Craft;
    if (money > _moneyAtUpgradeWeaponVisit && money >= std::min(CheapestWeaponUpgrade(), CheapestPlayerUpgrade(true)) &&
        ready(Errand::UpgradeWeapon))
        return Errand::UpgradeWeapon;
    if (money > _moneyAtUpgradePlayerVisit && money >= CheapestPlayerUpgrade(false) && ready(Errand::UpgradePlayer))
        return Errand::UpgradePlayer;
    return Errand::None;
}

bool EconomyBot::Step(engine::World& world, Player& player, double now, bool nearlyCleared) {
    if (_errand == Errand::None) {
        _errand = Choose(player, nearlyCleared, now);
        if (_errand == Errand::None) return false;
        _phase = Phase::Walk;
        _errandStartedAt = _phaseStartedAt = now;
        _path.clear();
        _pathAt = -10.0;
        _taps = 0;
    }
    engine::GameObject* zone = Zone(_errand);
    if (!zone) {
        Finish(now);
        return false;
    }
    const PlayerStack* stack = player.GetComponent<PlayerStack>();
    switch (_phase) {
        case Phase::Walk:
            if (Inside(_errand)) {
                _hands.lift();
                _phase = Phase::Use;
                _phaseStartedAt = now;
                if (_errand == Errand::UpgradePlayer) _moneyAtUpgradePlayerVisit = Money();
                if (_errand == Errand::UpgradeWeapon) _moneyAtUpgradeWeaponVisit = Money();
                if (_errand == Errand::Craft) {
                    _craftTriedFor = BaseWeaponsHeld();
                    _mergesAtVisit = PlayStats::Current().Merges;
                }
                return true;
            }
            if (now - _phaseStartedAt > kWalkTimeoutSeconds) {
                _retryAfter[static_cast<int>(_errand)] = now + kRetrySeconds;
                _errand = Errand::None;
                return false;
            }
            WalkTo(world, player, zone->transform().position(), now);
            return true;
        case Phase::Use: {
            if (_tapDown) {
                world.touch().InjectUp(0);
                _tapDown = false;
                _lastTapAt = now;
                return true;
            }
            bool done = now - _phaseStartedAt > kUseTimeoutSeconds || !Inside(_errand);
            if (_errand == Errand::Sell) {
                // Standing still is what sells: the brains leave one a frame.
                done |= !stack || stack->BrainCount() == 0;
            } else if (!done && now - _lastTapAt >= kAfterTapSeconds) {
                const Press next = NextPress(world);
                if (next.button && _taps < kMaxTapsPerVisit) {
                    if (Tap(world, *next.button, now)) ++_taps;
                } else if (!next.waiting) {
                    done = true;
                }
            }
            if (done) {
                _phase = Phase::Leave;
                _phaseStartedAt = now;
            } else {
                _hands.lift();
            }
            return true;
        }
        case Phase::Leave: {
            // Out of every zone of the place: the seller's screen zone may hold the sell zone.
            bool inside = Inside(_errand);
            for (PlaceCollision* other : engine::FindObjectsOfType<PlaceCollision>()) inside |= other->IsPlayerInside();
            if (!inside || now - _phaseStartedAt > kWalkTimeoutSeconds) {
                Finish(now);
                return false;
            }
            // Straight away from the zone's middle, the shortest way out.
            const glm::vec2 away = Ground(player.transform().position()) - Ground(zone->transform().position());
            _hands.steer(Normalised(away));
            return true;
        }
    }
    return false;
}

void EconomyBot::Finish(double now) {
    if (_errand != Errand::None) _retryAfter[static_cast<int>(_errand)] = now + 2.0;
    _errand = Errand::None;
    _tapDown = false;
}

void EconomyBot::WalkTo(engine::World& world, const Player& player, glm::vec3 target, double now) {
    const glm::vec3 me = player.transform().position();
    // The path is planned again every second: the character drifts, zombies push it.
    if (now - _pathAt > 1.0 || _path.empty()) {
        _path.clear();
        glm::vec3 from = me, to = target;
        engine::NavWorld& nav = world.nav();
        if (nav.hasMesh()) {
            nav.SamplePosition(me, 3.0f, from);
            nav.SamplePosition(target, 6.0f, to);
            if (!nav.FindPath(from, to, _path)) _path.clear();
        }
        _pathAt = now;
    }
    while (_path.size() > 1 && glm::length(Ground(_path.front()) - Ground(me)) < 0.6f) _path.erase(_path.begin());
    glm::vec2 toward = Ground(target) - Ground(me);
    if (_path.size() > 1) toward = Ground(_path.front()) - Ground(me);
    // Stuck against something for a second: sidestep for a moment.
    if (glm::length(Ground(me) - Ground(_lastPosition)) > 0.02f) _stuckSince = -1.0;
    else if (_stuckSince < 0.0) _stuckSince = now;
    _lastPosition = me;
    if (_stuckSince >= 0.0 && now - _stuckSince > 1.0) toward = glm::vec2(-toward.y, toward.x);
    if (_stuckSince >= 0.0 && now - _stuckSince > 1.6) _stuckSince = -1.0;
    _hands.steer(Normalised(toward));
}

bool EconomyBot::Tap(engine::World& world, engine::Button& button, double now) {
    world.eventSystem().UpdateLayout();
    const engine::RectTransform* rect = button.GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const glm::vec2 at = rect->screenRect().center();
    // Only what a player can see can be tapped: the button must be on top at that point.
    if (!IsUnder(world.eventSystem().RaycastTopmost(at), button.gameObject())) return false;
    _hands.lift();
    world.touch().InjectDown(0, at);
    _tapDown = true;
    _lastTapAt = now;
    return true;
}

EconomyBot::Press EconomyBot::NextPress(engine::World& world) {
    // A purchase's feedback may come back to the other upgrade screen: either one serves.
    switch (_errand) {
        case Errand::UpgradePlayer:
        case Errand::UpgradeWeapon: {
            const UiPanelType mine = _errand == Errand::UpgradePlayer ? UiPanelType::PlaceUpgradePlayerPanel
                                                                       : UiPanelType::PlaceUpgradeWeaponPanel;
            const UiPanelType other = _errand == Errand::UpgradePlayer ? UiPanelType::PlaceUpgradeWeaponPanel
                                                                        : UiPanelType::PlaceUpgradePlayerPanel;
            if (engine::GameObject* panel = OpenPanel(mine)) return {NextUpgradePress(*panel), false};
            if (engine::GameObject* panel = OpenPanel(other)) return {NextUpgradePress(*panel), false};
            break;
        }
        case Errand::Craft:
            if (PlayStats::Current().Merges > _mergesAtVisit) return {};
            if (engine::GameObject* panel = OpenPanel(UiPanelType::PlaceCraftPanel)) return {NextCraftPress(world, *panel), false};
            break;
        default: return {};
    }
    return {nullptr, true};  // the screen is closed for the moment, as after a purchase: wait
}

engine::Button* EconomyBot::NextUpgradePress(engine::GameObject& panel) const {
    // Weapon tracks first, damage before speed: they make the fights shorter.
    for (UiWeaponUpgradeSlot* row : panel.GetComponentsInChildren<UiWeaponUpgradeSlot>()) {
        if (Pressable(row->DamageButtonRef.Get())) return row->DamageButtonRef.Get();
        if (Pressable(row->SpeedButtonRef.Get())) return row->SpeedButtonRef.Get();
    }
    for (UiPlayerUpgradeSlot* row : panel.GetComponentsInChildren<UiPlayerUpgradeSlot>())
        if (engine::Button* buy = row->gameObject().GetComponentInChildren<engine::Button>(); Pressable(buy)) return buy;
    return nullptr;
}

engine::Button* EconomyBot::NextCraftPress(engine::World& world, engine::GameObject& panel) {
    std::vector<WeaponSoloToBeMergedUi*> slots = panel.GetComponentsInChildren<WeaponSoloToBeMergedUi>(true);
    if (slots.size() < 2) return nullptr;
    // The merge area lies under the inventory area until its tab brings it to the front.
    engine::Button* up0 = BoundButton(panel, "UpButton", &slots[0]->gameObject());
    if (!up0) return nullptr;
    world.eventSystem().UpdateLayout();
    const engine::RectTransform* arrow = up0->GetComponent<engine::RectTransform>();
    if (!arrow || !IsUnder(world.eventSystem().RaycastTopmost(arrow->screenRect().center()), up0->gameObject()))
        return BoundButton(panel, "MergePanelButton");
    const auto& first = slots[0]->ActiveWeaponSolo;
    const auto& second = slots[1]->ActiveWeaponSolo;
    if (!first) return up0;
    if (!second || second == first || second->WeaponTypeF() == first->WeaponTypeF())
        return BoundButton(panel, "UpButton", &slots[1]->gameObject());
    return BoundButton(panel, "MergeButton");
}

}  // namespace app
