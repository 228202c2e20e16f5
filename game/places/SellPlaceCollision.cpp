/*
 * Sells the carried brains one at a time while the character waits in the zone. The trigger
 * callbacks keep the inside flag, Update checks the conditions and paces the launches, and
 * Brain::Move calls BrainArrived when a flight ends. A slot keeps its brain during the flight and
 * is emptied only on arrival, so payment, return to the pool and freeing the slot happen together.
 */
#include "game/places/SellPlaceCollision.h"

#include <string>

#include <glm/gtx/norm.hpp>
#include <nlohmann/json.hpp>

#include "engine/data/Schema.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/DataFault.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelReferences.h"
#include "game/places/Place.h"
#include "game/player/Brain.h"
#include "game/player/Player.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStack.h"
#include "game/player/PlayerStackSlot.h"
#include "game/ui/UiManagerSystem.h"
#include "game/ui/UiScoreManager.h"
#include "game/weapons/PoolManager.h"

using Zanthe::UiSystem::UiManagerSystem;

namespace {

/// The arrival of one sold brain: its coin leaves for the counter and the brain goes home.
void BrainArrived(const engine::Ref<Brain>& sold, const engine::Ref<PlayerStackSlot>& from) {
    // The flight lasts half a second, and either object may be gone by its end, so both are looked
    // up again here.
    Brain* brain = sold.Get();
    PlayerStackSlot* slot = from.Get();
    // A stack rebuilt during the flight took the brain back into a new slot: it is still
    // carried, so it neither pays nor leaves that slot.
    if (!brain || !slot || slot->Brain.Get() != brain) return;
    // The coin starts from the brain's position, so it is sent before the brain is handed back.
    // Without a UI no coin flies, but the brain still leaves and its slot is still freed.
    if (UiManagerSystem* ui = UiManagerSystem::TryInstance())
        if (Zanthe::UiSystem::UiScoreManager* counter = ui->UiScoreManager())
            counter->SendOneCoinImageToMoneyScoreImage(brain->transform().position());
    brain->ResetObject();
    if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(Pools::Types::Brain, &brain->gameObject());
    slot->Brain.Reset();
}

}  // namespace

void SellPlaceCollision::Awake() { _place = GetComponentInParent<::Place>(); }

void SellPlaceCollision::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().GetComponent<Player>()) _isPlayerInside = true;
}

void SellPlaceCollision::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject().GetComponent<Player>()) _isPlayerInside = false;
}

void SellPlaceCollision::Update() {
    // Every early return up to the slot test leaves _timer as it was, so time spent outside,
    // walking or with no brain to send does not count towards the next sale.
    if (LevelManager::CurrentLevelState != LevelState::LevelStarted || !_isPlayerInside) return;
    LevelReferences* level = LevelReferences::TryInstance();
    Player* player = level ? level->Player() : nullptr;
    if (!player) return;
    const PlayerController* controller = player->PlayerController();
    const engine::Rigidbody* body = controller ? controller->Rigidbody() : nullptr;
    // The limit is on the squared speed, so 0.1 stands for about 0.32 m/s, and vertical speed
    // counts too. A character without a body skips this test and is taken to be standing.
    if (body && glm::length2(body->velocity()) > kStillSpeedSquared) return;
    const PlayerStack* stack = player->PlayerStack();
    PlayerStackSlot* slot = stack ? stack->GetNextFullPlayerStackSlot() : nullptr;
    if (!slot) return;

    // At most one brain leaves per frame, because the timer restarts at zero and drops any excess.
    // With a wait of 0.005 s and frames of 0.016 s, the time added below already exceeds the wait,
    // so the next frame may launch again.
    if (_timer >= _durationBetweenCalls) {
        const engine::Transform* target = _targetTransform.Get();
        if (!target) {
            DataFault::LogOnce(gameObject(), "a sell zone without a _targetTransform has nowhere to send the brains");
            return;
        }
        _timer = 0.0f;
        const engine::Ref<Brain> sold(slot->Brain.Get());
        const engine::Ref<PlayerStackSlot> from(slot);
        slot->Brain->Move(target->position(), [sold, from] { BrainArrived(sold, from); });
    }
    _timer += engine::Time::deltaTime();
}

void SellPlaceCollision::Describe(engine::SchemaBuilder<SellPlaceCollision> schema) {
    using engine::LoadContext;
    schema
        .Custom("_targetTransform",
                [](SellPlaceCollision& zone, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    // An explicit null counts as no target and is reported by the check below.
                    zone._targetNamed = !j.is_null();
                    return engine::FieldIO<engine::Ref<engine::Transform>>::Read(j, zone._targetTransform, ctx, p);
                })
        .Field("_timer", &SellPlaceCollision::_timer)
        .Field("_durationBetweenCalls", &SellPlaceCollision::_durationBetweenCalls)
        .Check([](const SellPlaceCollision& zone, LoadContext& ctx, const std::string& p) {
            if (!zone._targetNamed) ctx.Error(p + "/_targetTransform", "is required: the point the sold brains fly to");
            // Zero is allowed: a timer that starts at zero then passes the test in Update every
            // time it is reached.
            if (zone._durationBetweenCalls < 0.0f) ctx.Error(p + "/_durationBetweenCalls", "must not be negative");
            const SellPlaceCollision* at = &zone;
            // Deferred because the colliders are separate components that may not be loaded yet
            // when this one is read.
            ctx.DeferCheck([at, p](LoadContext& c) {
                bool trigger = false;
                // Only this object's own colliders are searched, so a trigger on a child does not
                // satisfy the check.
                for (engine::Collider* collider : at->gameObject().GetComponents<engine::Collider>())
                    trigger |= collider->isTrigger();
                if (!trigger) c.Error(p, "a sell zone needs a trigger collider on its own object: nothing else tells it the character came in");
            });
        });
}
