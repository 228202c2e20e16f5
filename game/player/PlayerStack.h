#pragma once
#include <memory>
#include <vector>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class ObjectTemplate;
}

class PlayerStackSlot;

/// The visible stack of brains on the character's back: layers of rows × columns of
/// slots that fill bottom layer first and empty from the top.
class PlayerStack : public engine::Component {
public:
    /// Rebuilds the slots for `stackCount` layers and puts back as many carried brains as
    /// fit, in the first slots. Called at start and after a stack-capacity purchase.
    void CreateStackSlotList(int stackCount);
    /// The first empty slot in list order, or null when the stack is full.
    PlayerStackSlot* GetNextEmptyPlayerStackSlot() const;
    /// The last slot holding a brain that is not flying away, or null.
    PlayerStackSlot* GetNextFullPlayerStackSlot() const;

    const std::vector<engine::Ref<PlayerStackSlot>>& PlayerStackSlots() const { return _playerStackSlots; }
    /// Brains in the slots right now, flying ones included.
    int BrainCount() const;

    void Start() override;

    static void Describe(engine::SchemaBuilder<PlayerStack> schema);

private:
    engine::Ref<engine::Transform> _stackParent;
    engine::Ref<engine::Transform> _startPos;
    int _columnCount = 2;
    int _rowCount = 2;
    float _distanceBetweenColumns = 0.0f;
    float _distanceBetweenRows = 0.0f;
    float _distanceBeyweewnStacks = 0.0f;
    std::vector<engine::Ref<PlayerStackSlot>> _playerStackSlots;
    std::shared_ptr<const engine::ObjectTemplate> _slotTemplate;
};
