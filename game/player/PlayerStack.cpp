/*
 * Start turns the saved capacity level into a number of layers, and CreateStackSlotList rebuilds
 * the slots in three steps: take the carried brains off and destroy the old slots, build the new
 * ones, then refill from the front. The order of the slot list is what makes the stack look right:
 * filling searches it forwards and emptying searches it backwards. A brain's place is held only by
 * its slot's reference, which the counting and searching methods read.
 */
#include "game/player/PlayerStack.h"

#include <algorithm>

#include "engine/data/Schema.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/DataFault.h"
#include "game/core/SaveManager.h"
#include "game/player/Brain.h"
#include "game/player/PlayerStackSlot.h"
#include "game/weapons/PoolManager.h"

void PlayerStack::Start() {
    const SaveManager* save = SaveManager::TryInstance();
    const PlayerUpgradeSettings* upgrades = save ? save->SaveState.PlayerUpgradeSettings.get() : nullptr;
    int stackCount = 0;
    if (!upgrades) {
        DataFault::LogOnce(gameObject(), "PlayerStack: no saved player upgrades; the stack has no slots");
    } else if (const int at = upgrades->CurrentMaxStackCapacity;
               at < 0 || at >= static_cast<int>(upgrades->MaxStackCapacities.size())) {
        DataFault::LogOnce(gameObject(), "PlayerStack: CurrentMaxStackCapacity " + std::to_string(at) +
                                             " names no entry of MaxStackCapacities; the stack has no slots");
    } else {
        // The saved number is an index, and the entry it names counts layers, not brains: a
        // StackCapacity of 3 with 2 rows and 2 columns makes 12 slots.
        stackCount = upgrades->MaxStackCapacities[static_cast<size_t>(at)].StackCapacity;
    }
    CreateStackSlotList(stackCount);
}

void PlayerStack::CreateStackSlotList(int stackCount) {
    PoolManager* pools = PoolManager::Instance();
    int carried = 0;
    std::vector<engine::Ref<Brain>> kept;  // only without a pool: the same brains go back
    for (const auto& ref : _playerStackSlots) {
        PlayerStackSlot* slot = ref.Get();
        if (!slot) continue;
        if (Brain* brain = slot->Brain.Get()) {
            // Counted whether or not a pool exists, because with a pool this number is all that
            // survives of the old load.
            ++carried;
            // Off the slot before the slot dies, or the brain would be destroyed with it.
            brain->ResetObject();
            if (pools) {
                pools->Despawn(Pools::Types::Brain, &brain->gameObject());
            } else {
                brain->transform().SetParent(nullptr, true);
                kept.emplace_back(brain);
            }
            slot->Brain.Reset();
        }
        engine::Destroy(&slot->gameObject());
    }
    // The refill below addresses slots from index 0, so no old entry may stay in front of the new
    // ones.
    _playerStackSlots.clear();

    if (!_slotTemplate) {
        if (stackCount > 0) DataFault::LogOnce(gameObject(), "PlayerStack: _slotTemplate is not set; the stack has no slots");
        // Building is skipped, but the rest still runs, so brains kept without a pool are cleaned
        // up at the end.
        stackCount = 0;
    }
    engine::Transform* parent = _stackParent ? _stackParent.Get() : &transform();
    if (!_stackParent) DataFault::LogOnce(gameObject(), "PlayerStack: _stackParent is not set; slots hang on the character");
    engine::Transform* start = _startPos ? _startPos.Get() : parent;
    if (!_startPos) DataFault::LogOnce(gameObject(), "PlayerStack: _startPos is not set; slots start at their parent");

    const glm::vec3 origin = start->position();
    // Layers are the outer loop, so one layer's slots sit together in the list: with 2 rows and 2
    // columns, indices 0 to 3 are layer 0 and 4 to 7 are layer 1. Changing the nesting would
    // change the order in which the stack fills and empties.
    for (int c = 0; c < stackCount; ++c)
        for (int r = 0; r < _rowCount; ++r)
            for (int k = 0; k < _columnCount; ++k) {
                engine::GameObject* go = engine::Instantiate(*_slotTemplate);
                if (!go) continue;
                go->transform().SetParent(parent, true);
                // The spacing is multiplied by the row or column count as well as the index: a row
                // distance of 0.1 with 2 rows puts row 1 at x 0.2. Columns run towards negative z,
                // and layers rise by their plain distance.
                go->transform().SetPosition(origin + glm::vec3(_distanceBetweenRows * static_cast<float>(_rowCount * r),
                                                               _distanceBeyweewnStacks * static_cast<float>(c),
                                                               -_distanceBetweenColumns * static_cast<float>(_columnCount * k)));
                PlayerStackSlot* slot = go->GetComponent<PlayerStackSlot>();
                if (!slot) {
                    DataFault::LogOnce(gameObject(), "PlayerStack: _slotTemplate carries no PlayerStackSlot; one is added");
                    slot = go->AddComponent<PlayerStackSlot>();
                }
                _playerStackSlots.emplace_back(slot);
            }

    // Purchases only raise the capacity; a smaller stack keeps as many brains as it has slots.
    const int refill = std::min(carried, static_cast<int>(_playerStackSlots.size()));
    // With 10 brains carried and 8 slots built, 8 go back. The other two stay in the pool, or are
    // destroyed below when there is none.
    for (int i = 0; i < refill; ++i) {
        PlayerStackSlot* slot = _playerStackSlots[static_cast<size_t>(i)].Get();
        Brain* brain = nullptr;
        if (pools) {
            // The pool need not hand back the same objects; only the number of brains is carried
            // over.
            engine::GameObject* go = pools->Spawn(Pools::Types::Brain, nullptr);
            brain = go ? go->GetComponent<Brain>() : nullptr;
            if (go && !brain) {
                DataFault::LogOnce(*go, "PlayerStack: the brain pool hands out objects without a Brain");
                pools->Despawn(Pools::Types::Brain, go);
            }
        } else if (static_cast<size_t>(i) < kept.size()) {
            // Without a pool, kept holds the brains in their old slot order, so the lowest ones
            // return to the lowest slots.
            brain = kept[static_cast<size_t>(i)].Get();
        }
        // A failed spawn leaves this slot empty and the loop goes on with the next one.
        if (!brain || !slot) continue;
        brain->PutInSlot(slot->transform());
        slot->Brain = brain;
    }
    // Brains that found no slot (no pool to take them) go out of play rather than hang in the level.
    for (size_t i = static_cast<size_t>(refill); i < kept.size(); ++i)
        if (Brain* brain = kept[i].Get()) engine::Destroy(&brain->gameObject());
}

// A slot whose object is gone is passed over, so it counts neither as free nor as full.
PlayerStackSlot* PlayerStack::GetNextEmptyPlayerStackSlot() const {
    for (const auto& ref : _playerStackSlots)
        if (PlayerStackSlot* slot = ref.Get(); slot && slot->IsEmpty()) return slot;
    return nullptr;
}

PlayerStackSlot* PlayerStack::GetNextFullPlayerStackSlot() const {
    // Walks from the back, so the top goes first. If the last brain is already moving, the one
    // before it is returned, which lets several leave without waiting for each other.
    for (auto it = _playerStackSlots.rbegin(); it != _playerStackSlots.rend(); ++it) {
        PlayerStackSlot* slot = it->Get();
        if (!slot) continue;
        if (Brain* brain = slot->Brain.Get(); brain && !brain->_isMoving) return slot;
    }
    return nullptr;
}

// This can be above zero while GetNextFullPlayerStackSlot returns null, namely when all the held
// brains are moving.
int PlayerStack::BrainCount() const {
    int n = 0;
    for (const auto& ref : _playerStackSlots)
        if (const PlayerStackSlot* slot = ref.Get(); slot && !slot->IsEmpty()) ++n;
    return n;
}

void PlayerStack::Describe(engine::SchemaBuilder<PlayerStack> schema) {
    schema.Field("_stackParent", &PlayerStack::_stackParent)
        .Field("_startPos", &PlayerStack::_startPos)
        .Field("_columnCount", &PlayerStack::_columnCount)
        .Field("_rowCount", &PlayerStack::_rowCount)
        .Field("_distanceBetweenColumns", &PlayerStack::_distanceBetweenColumns)
        .Field("_distanceBetweenRows", &PlayerStack::_distanceBetweenRows)
        .Field("_distanceBeyweewnStacks", &PlayerStack::_distanceBeyweewnStacks)
        .Field("_slotTemplate", &PlayerStack::_slotTemplate)
        .Check([](const PlayerStack& s, engine::LoadContext& ctx, const std::string& p) {
            if (!s._slotTemplate) ctx.Error(p + "/_slotTemplate", "is required: the stack builds its slots from it");
            // A zero here or in the row count would make the inner loops run no times, giving no
            // slots at any capacity.
            if (s._columnCount < 1) ctx.Error(p + "/_columnCount", "must be at least 1");
            if (s._rowCount < 1) ctx.Error(p + "/_rowCount", "must be at least 1");
        });
}
