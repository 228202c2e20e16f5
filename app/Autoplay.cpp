#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Screen.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSummary.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/core/SaveManager.h"
#include "game/places/PlaceCollision.h"
#include "game/places/SellPlaceCollision.h"
#include "game/player/CollectableWeapon.h"
#include "game/player/HealPlayer.h"
#include "game/player/Player.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerRange.h"
#include "game/player/PlayerStack.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiPanel.h"
#include "game/weapons/PlayerAttackSystem.h"
#include "game/weapons/PoolManager.h"
#include "game/weapons/Weapon.h"
#include "game/zombies/Zombie.h"
#include "game/zombies/ZombieContorller.h"

namespace app {

namespace {

constexpr float kStickPixels = 90.0f;
/// Past the joystick's dead zone, so the character turns, yet hardly moves.
constexpr float kFacingPush = 0.12f;
/// The reach of a weapon that strikes what touches it: the length of the swing in front.
constexpr float kMeleeReach = 1.3f;
/// So many zombies this close make a blade back off rather than swing.
constexpr float kMeleeCrowdRadius = 2.2f;
constexpr int kMeleeCrowd = 2;
/// Below this share of full health the bot runs to a heal zone.
constexpr float kHealBelow = 0.5f;
/// How long the bot gathers brains once the finish button shows, before it presses it.
constexpr double kGatherBeforeFinishSeconds = 20.0;
/// A ranged weapon backs off below this share of its reach and turns to shoot again past
/// the second.
constexpr float kKiteCloseShare = 0.5f;
constexpr float kKiteFarShare = 0.85f;
/// How far ahead a way out is tried along the walkable surface, in steps short enough for
/// the surface move to slide along walls exactly.
constexpr int kRetreatSteps = 8;
constexpr float kRetreatStepMetres = 0.5f;
/// A brain or a weapon the character comes no nearer to for so long is out of reach.
constexpr double kGiveUpSeconds = 3.0;
constexpr float kProgressMetres = 0.3f;
constexpr float kSameGoalMetres = 0.5f;
/// No errand begins with a zombie nearer than this.
constexpr float kErrandClearance = 3.0f;

/// The world's ground plane seen from the follow camera: world X is screen right,
/// world Z is screen up.
glm::vec2 Ground(glm::vec3 v) { return {v.x, v.z}; }

glm::vec2 Normalised(glm::vec2 d) {
    const float len = glm::length(d);
    return len > 1e-4f ? d / len : glm::vec2(0.0f);
}

/// The world radius of the character's range now: its sphere at the scale the weapon gave it.
float RangeRadius(Player& player) {
    PlayerRange* range = player.PlayerRange();
    if (!range) return 0.0f;
    const engine::SphereCollider* sphere = range->GetComponent<engine::SphereCollider>();
    const float radius = sphere ? sphere->radius() : 1.0f;
    return radius * range->transform().lossyScale().x;
}

/// Bows and guns strike from afar along the facing; the rest strike what they touch.
bool IsRanged(const Weapon* weapon) {
    if (!weapon) return false;
    const std::string& name = weapon->WeaponName;
    return name.find("Bow") != std::string::npos || name.find("Minigun") != std::string::npos ||
           name.find("Mingiun") != std::string::npos;
}

struct Nearest {
    std::optional<glm::vec2> at;
    float distance = std::numeric_limits<float>::max();
    void Offer(glm::vec2 me, glm::vec2 p) {
        const float d = glm::length(p - me);
        if (d < distance) {
            distance = d;
            at = p;
        }
    }
};

/// Brains lying in the level: those the pool handed out without a parent.
std::vector<glm::vec2> LyingBrains() {
    std::vector<glm::vec2> out;
    PoolManager* pools = PoolManager::Instance();
    const PoolManager::ObjectPool* brains = pools ? pools->GetObjectPool(Pools::Types::Brain) : nullptr;
    if (const engine::GameObject* container = brains ? brains->pool.Get() : nullptr)
        for (const engine::Transform* child : container->transform().children())
            if (child->gameObject().activeSelf() && !child->gameObject().IsMarkedForDestroy())
                out.push_back(Ground(child->position()));
    return out;
}

}  // namespace

void Autoplay::EndLevel(engine::World& world, double now) {
    Lift(world);
    _finishedAt = now;
    const SaveManager* save = SaveManager::TryInstance();
    const int index = save ? save->SaveState.LevelCounter : 0;
    _outcome = "level " + std::to_string(index) + " " + LevelResultName();
    _levelsPlayed.push_back({index, LevelResultName(), now - _startedAt});
    std::printf("autoplay: %s at %.2f s\n", _outcome.c_str(), now);
}

Autoplay::Autoplay(int levelsToPlay)
    : _economy({[this](glm::vec2 direction) { Steer(*_world, direction); }, [this] { Lift(*_world); }}),
      _levelsToPlay(levelsToPlay) {}

void Autoplay::BeginLevel() {
    _kiting = false;
    _unreachable.clear();
    _goal = glm::vec2(1e9f);
    _economy.BeginLevel();
    _announcedStart = false;
    _finishedAt = -1.0;
    _finishPressStep = 0;
    _finishShownAt = -1.0;
    _resultPressStep = 0;
    _resultPressedAt = -1.0;
}

bool Autoplay::Step(engine::World& world) {
    _world = &world;
    const double now = world.secondsSimulated();
    if (LevelManager::CurrentLevelState == LevelState::LevelFinished) {
        if (_finishedAt < 0.0) EndLevel(world, now);
        if (static_cast<int>(_levelsPlayed.size()) >= _levelsToPlay)
            return now - _finishedAt < 1.0;  // let the result panel open before stopping
        PressResultButton(world, now);
        return true;
    }
    if (_finishedAt >= 0.0) BeginLevel();  // the result panel's button opened the next one
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    if (!player) return true;  // the level scene is still on its way

    if (LevelManager::CurrentLevelState == LevelState::LevelStarted && !_announcedStart) {
        _announcedStart = true;
        _startedAt = now;
        std::printf("autoplay: level started at %.2f s\n", now);
    }
    const glm::vec2 me = Ground(player->transform().position());
    std::vector<glm::vec2> zombies;
    Nearest zombie;
    if (ZombieContorller* controller = level->ZombieContorller())
        for (const auto& ref : controller->Zombies())
            if (Zombie* z = ref.Get(); z && !z->IsMarkedForDestroy()) {
                zombies.push_back(Ground(z->transform().position()));
                zombie.Offer(me, zombies.back());
            }

    const PlayerAttackSystem* attack = player->PlayerAttackSystem();
    const Weapon* weapon = attack ? attack->ActiveWeapon().get() : nullptr;
    const bool ranged = IsRanged(weapon);
    const float range = RangeRadius(*player);
    // Ranged: well inside the range, so the target holds; melee: close enough to swing into.
    const float reach = ranged && range > 0.0f ? range * 0.7f : kMeleeReach;
    const float safe = ranged ? std::max(reach, 4.0f) : 4.0f;

    // Once the finish button shows, gather the brains lying about (they are the level's
    // pay) while the stack has room, then finish.
    if (LevelManager::CurrentLevelState == LevelState::LevelStarted && FinishButtonShown()) {
        if (_finishShownAt < 0.0) _finishShownAt = now;
        const PlayerStack* stack = player->GetComponent<PlayerStack>();
        Nearest brain;
        for (glm::vec2 p : LyingBrains())
            if (Reachable(p)) brain.Offer(me, p);
        const bool gather = stack && stack->GetNextEmptyPlayerStackSlot() && brain.at && brain.distance < 15.0f &&
                            now - _finishShownAt < kGatherBeforeFinishSeconds && zombie.distance > 2.0f;
        // An errand under way is seen through; then gathering; then the last sale and
        // purchases; then the finish.
        if (_finishPressStep == 0 && _economy.Busy() && _economy.Step(world, *player, now, true)) return true;
        if (gather && _finishPressStep == 0) {
            Fetch(world, me, *brain.at, now);
            return true;
        }
        if (_finishPressStep == 0 && _economy.Step(world, *player, now, true)) return true;
        // A place's screen over the game covers the button and freezes the horde: out first.
        if (const engine::GameObject* place = _finishPressStep == 0 ? PlaceUnderfoot() : nullptr) {
            Steer(world, Normalised(me - Ground(place->transform().position())));
            return true;
        }
        PressFinishButton(world, now);
        return true;
    }
    _finishShownAt = -1.0;

    // Selling, buying and merging, begun when no zombie is at arm's length.
    if (LevelManager::CurrentLevelState == LevelState::LevelStarted && (_economy.Busy() || zombie.distance > kErrandClearance) &&
        _economy.Step(world, *player, now, false))
        return true;

    // Heal when hurt: a heal zone refills on entry, so walk into the nearest one.
    if (const PlayerHealth* health = player->PlayerHealth();
        health && health->FullHealth() > 0 && health->Health() < health->FullHealth() * kHealBelow) {
        Nearest heal;
        for (HealPlayer* zone : engine::FindObjectsOfType<HealPlayer>()) heal.Offer(me, Ground(zone->transform().position()));
        if (heal.at) {
            Steer(world, Route(world, me, *heal.at));
            return true;
        }
    }

    // With no zombie near, gather what lies about: brains first, they are what the level
    // pays, while the stack has room; then weapons.
    if (zombie.distance > safe) {
        const PlayerStack* stack = player->GetComponent<PlayerStack>();
        if (stack && stack->GetNextEmptyPlayerStackSlot()) {
            Nearest brain;
            for (glm::vec2 p : LyingBrains())
                if (Reachable(p)) brain.Offer(me, p);
            if (brain.at && brain.distance < 14.0f) {
                Fetch(world, me, *brain.at, now);
                return true;
            }
        }
    }
    // A weapon lying nearer than the nearest zombie is worth the detour, even mid-fight.
    Nearest pickup;
    // Picking up a base weapon equips it: with a bow or a gun in hand, the bot leaves blades lying.
    for (CollectableWeapon* w : LyingWeapons(*level))
        if ((!ranged || IsRanged(w->Weapon.get())) && Reachable(Ground(w->transform().position())))
            pickup.Offer(me, Ground(w->transform().position()));
    if (pickup.at && (pickup.distance < zombie.distance || (zombie.distance > safe && pickup.distance < 20.0f))) {
        Fetch(world, me, *pickup.at, now);
        return true;
    }

    if (!zombie.at) {
        Steer(world, glm::vec2(0.0f, 1.0f), kFacingPush);
        return true;
    }
    const glm::vec2 toward = Normalised(*zombie.at - me);
    if (zombie.distance > reach) {
        Steer(world, Route(world, me, *zombie.at));
        return true;
    }
    // Too close for a bow, or too many at once for a blade: back off from the crowd, not
    // only from the nearest, and keep clear of the walls.
    const float crowdRadius = ranged ? reach : kMeleeCrowdRadius;
    int crowd = 0;
    glm::vec2 away(0.0f);
    for (glm::vec2 p : zombies) {
        const glm::vec2 d = me - p;
        const float len2 = glm::dot(d, d);
        if (len2 < crowdRadius * crowdRadius) {
            away += d / std::max(len2, 0.05f);
            ++crowd;
        }
    }
    // A bow shoots along the facing, so it cannot shoot while it runs: once too close it
    // runs until it has room, then turns and shoots, rather than turning back and forth at
    // one distance with its arrows flying every way.
    if (ranged) {
        if (zombie.distance < reach * kKiteCloseShare) _kiting = true;
        else if (zombie.distance > reach * kKiteFarShare) _kiting = false;
    }
    if ((ranged && _kiting) || (!ranged && crowd >= kMeleeCrowd)) {
        Steer(world, Retreat(world, me, zombies, Normalised(away)));
        return true;
    }
    Steer(world, toward, kFacingPush);  // in reach: face it and let the weapon work
    return true;
}

std::vector<CollectableWeapon*> Autoplay::LyingWeapons(LevelReferences& level) {
    // Pickups come with the level's scene: it is searched once a level, not once a frame
    // (a walk of every object was a tenth of a headless run), inactive ones included, so
    // one switched on later is still seen.
    if (_pickupsOf.Get() != &level) {
        _pickupsOf = &level;
        _pickups.clear();
        for (CollectableWeapon* w : engine::FindObjectsOfType<CollectableWeapon>(true)) _pickups.emplace_back(w);
    }
    std::vector<CollectableWeapon*> lying;
    for (const engine::Ref<CollectableWeapon>& ref : _pickups)
        if (CollectableWeapon* w = ref.Get(); w && !w->IsMarkedForDestroy() && w->gameObject().activeInHierarchy()) lying.push_back(w);
    return lying;
}

const engine::GameObject* Autoplay::PlaceUnderfoot() const {
    for (const PlaceCollision* zone : engine::FindObjectsOfType<PlaceCollision>())
        if (zone->IsPlayerInside()) return &zone->gameObject();
    for (const SellPlaceCollision* zone : engine::FindObjectsOfType<SellPlaceCollision>())
        if (zone->IsPlayerInside()) return &zone->gameObject();
    return nullptr;
}

bool Autoplay::FinishButtonShown() const {
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    engine::GameObject* button = ui ? ui->FinishButton.Get() : nullptr;
    return button && button->activeInHierarchy() && button->GetComponent<engine::RectTransform>();
}

void Autoplay::PressFinishButton(engine::World& world, double now) {
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    const engine::RectTransform* rect = ui->FinishButton->GetComponent<engine::RectTransform>();
    switch (_finishPressStep++) {
        case 0: Lift(world); break;  // the stick's finger lets go first
        case 1:
            std::printf("autoplay: finish button pressed at %.2f s\n", now);
            world.touch().InjectDown(0, rect->screenRect().center());
            break;
        default:
            world.touch().InjectUp(0);
            _finishPressStep = 0;  // pressed again later should the button still show
            break;
    }
}

void Autoplay::PressResultButton(engine::World& world, double now) {
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    const bool won = std::string(LevelResultName()) == "won";
    engine::GameObject* panel = ui ? ui->GetTargetUiPanelObject(won ? UiPanelType::SuccessPanel : UiPanelType::FailPanel) : nullptr;
    if (!panel || !panel->activeInHierarchy()) return;  // the fail panel waits half a second
    // The button that moves on: the one whose press the data binds to the next level or a
    // restart, else the panel's first.
    const char* wanted = won ? "NextButton" : "RestartButton";
    engine::Button* button = nullptr;
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>())
        for (const engine::UiCallBinding& binding : b->onClickBindings())
            if (!button && binding.function == wanted) button = b;
    if (!button) button = panel->GetComponentInChildren<engine::Button>();
    const engine::RectTransform* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->gameObject().activeInHierarchy()) return;
    if (_resultPressStep == 0) {
        // A player reads the panel before tapping; and should a tap miss, taps again.
        if (now - _finishedAt < 1.0 || (_resultPressedAt >= 0.0 && now - _resultPressedAt < 2.0)) return;
        std::printf("autoplay: %s pressed at %.2f s\n", won ? "next" : "restart", now);
        world.touch().InjectDown(0, rect->screenRect().center());
        _resultPressStep = 1;
        _resultPressedAt = now;
    } else {
        world.touch().InjectUp(0);
        _resultPressStep = 0;
    }
}

glm::vec2 Autoplay::FreeStickPoint(engine::World& world) const {
    // Where the joystick rests: the lower middle of the screen.
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const glm::vec2 rest(w * 0.5f, h * 0.2f);
    // Over a place's screen the finger must not land on one of its buttons: it takes the
    // first point the joystick itself answers, else one where no control is.
    auto* ui = Zanthe::UiSystem::UiManagerSystem::TryInstance();
    bool screenOpen = false;
    for (UiPanelType type : {UiPanelType::PlaceCraftPanel, UiPanelType::PlaceSellerPanel, UiPanelType::PlaceUpgradePlayerPanel,
                             UiPanelType::PlaceUpgradeWeaponPanel})
        if (engine::GameObject* panel = ui ? ui->GetTargetUiPanelObject(type) : nullptr; panel && panel->activeInHierarchy())
            screenOpen = true;
    if (!screenOpen) return rest;
    world.eventSystem().UpdateLayout();
    const glm::vec2 candidates[] = {rest,
                                    glm::vec2(w * 0.5f, h * 0.08f),
                                    glm::vec2(w * 0.2f, h * 0.1f),
                                    glm::vec2(w * 0.8f, h * 0.1f),
                                    glm::vec2(w * 0.5f, h * 0.35f),
                                    glm::vec2(w * 0.15f, h * 0.5f),
                                    glm::vec2(w * 0.85f, h * 0.5f)};
    for (glm::vec2 at : candidates)
        if (engine::GameObject* hit = world.eventSystem().RaycastTopmost(at); hit && hit->GetComponentInParent<engine::FloatingJoystick>())
            return at;
    for (glm::vec2 at : candidates)
        if (engine::GameObject* hit = world.eventSystem().RaycastTopmost(at); !hit || !hit->GetComponentInParent<engine::Selectable>())
            return at;
    return rest;
}

bool Autoplay::Reachable(glm::vec2 at) const {
    for (glm::vec2 p : _unreachable)
        if (glm::length(p - at) < kSameGoalMetres) return false;
    return true;
}

void Autoplay::Fetch(engine::World& world, glm::vec2 me, glm::vec2 goal, double now) {
    const float distance = glm::length(goal - me);
    if (glm::length(goal - _goal) > kSameGoalMetres) {
        _goal = goal;
        _goalBest = distance;
        _goalSince = now;
    } else if (distance < _goalBest - kProgressMetres) {
        _goalBest = distance;
        _goalSince = now;
    } else if (now - _goalSince > kGiveUpSeconds) {
        // Something lies where no one can walk (inside an obstacle, over water): leave it.
        _unreachable.push_back(goal);
        _goalSince = now;
    }
    Steer(world, Route(world, me, goal));
}

glm::vec2 Autoplay::Retreat(engine::World& world, glm::vec2 me, const std::vector<glm::vec2>& zombies, glm::vec2 away) const {
    engine::NavWorld& nav = world.nav();
    engine::NavWorld::PolyId start = 0;
    glm::vec3 onMesh;
    if (away == glm::vec2(0.0f)) away = Normalised(-me);
    if (!nav.hasMesh() || !nav.FindNearest({me.x, 0.0f, me.y}, {1.0f, 2.0f, 1.0f}, start, onMesh)) return away;
    // Every way round the compass, walked a few metres along the surface: the best leaves
    // the horde behind and is not a corner the character would be pinned in.
    glm::vec2 best = away;
    float bestScore = -std::numeric_limits<float>::max();
    constexpr int kDirections = 16;
    for (int i = 0; i < kDirections; ++i) {
        const float angle = static_cast<float>(i) * 6.2831853f / kDirections;
        const glm::vec2 d(std::cos(angle), std::sin(angle));
        engine::NavWorld::PolyId poly = start;
        glm::vec3 at = onMesh;
        for (int step = 0; step < kRetreatSteps; ++step)
            if (!nav.MoveAlongSurface(poly, at, at + glm::vec3(d.x, 0.0f, d.y) * kRetreatStepMetres)) break;
        const glm::vec2 end(at.x, at.z);
        float clearance = 8.0f;
        for (glm::vec2 z : zombies) clearance = std::min(clearance, glm::length(z - end));
        const float score = clearance + 0.5f * glm::length(end - me) + 1.5f * glm::dot(d, away);
        if (score > bestScore) {
            bestScore = score;
            best = d;
        }
    }
    return best;
}

glm::vec2 Autoplay::Route(engine::World& world, glm::vec2 me, glm::vec2 target) const {
    const glm::vec2 straight = Normalised(target - me);
    engine::NavWorld& nav = world.nav();
    if (!nav.hasMesh()) return straight;
    glm::vec3 from, to;
    std::vector<glm::vec3> corners;
    if (!nav.SamplePosition({me.x, 0.0f, me.y}, 3.0f, from) || !nav.SamplePosition({target.x, 0.0f, target.y}, 6.0f, to) ||
        !nav.FindPath(from, to, corners))
        return straight;
    // The first corner that is not where the character already stands.
    for (size_t i = 1; i < corners.size(); ++i) {
        const glm::vec2 corner(corners[i].x, corners[i].z);
        if (glm::length(corner - me) > 0.4f) return Normalised(corner - me);
    }
    return straight;
}

void Autoplay::Steer(engine::World& world, glm::vec2 direction, float amount) {
    engine::TouchInput& touch = world.touch();
    if (!_touching) {
        _origin = FreeStickPoint(world);
        touch.InjectDown(0, _origin);
        _touching = true;
        return;
    }
    if (direction == glm::vec2(0.0f)) direction = glm::vec2(0.0f, 1.0f);
    touch.InjectMove(0, _origin + direction * (kStickPixels * amount));
}

void Autoplay::Lift(engine::World& world) {
    if (_touching) world.touch().InjectUp(0);
    _touching = false;
}

}  // namespace app
