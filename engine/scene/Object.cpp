#include "engine/scene/Object.h"

namespace engine {

Object::Object() {
    if (_slots.empty()) _slots.emplace_back();  // slot 0, never handed out
    uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = this;
    _handle = {index, _slots[index].generation};
    _instanceId = _nextInstanceId++;
    ++_live;
}

Object::~Object() {
    Slot& slot = _slots[_handle.index];
    slot.object = nullptr;
    ++slot.generation;  // every Ref to this slot now reads empty
    _freeSlots.push_back(_handle.index);
    --_live;
}

}  // namespace engine
