#include "engine/scene/Object.h"

#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<uint32_t> freeSlots;
    int nextInstanceId = 1;
    int live = 0;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    _handle = {index, t.slots[index].generation};
    _instanceId = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& slot = t.slots[_handle.index];
    slot.object = nullptr;
    ++slot.generation;  // every Ref to this slot now reads empty
    t.freeSlots.push_back(_handle.index);
    --t.live;
}

Object* Object::Resolve(Handle handle) {
    const ObjectTable& t = Table();
    if (handle.index == 0 || handle.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

int Object::LiveCount() { return Table().live; }

}  // namespace engine
