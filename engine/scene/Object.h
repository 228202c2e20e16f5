#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// A generation-checked slot in the table of live objects. Index 0 is never used,
/// so a default handle is empty.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};

/// Base of everything a Ref can point at: game objects and components.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique for the life of the process; never reused.
    int GetInstanceID() const { return _instanceId; }
    Handle handle() const { return _handle; }

    /// The live object in that slot, or null once it was freed. Inline: every Ref reads
    /// through it, many times a frame.
    static Object* Resolve(Handle handle) {
        if (handle.index == 0 || handle.index >= _slots.size()) return nullptr;
        const Slot& slot = _slots[handle.index];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }
    static bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }
    /// Objects alive right now (for leak checks and the summary).
    static int LiveCount() { return _live; }

protected:
    Object();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };

    // The table of live objects; slot 0 stays empty. Constant-initialised, so objects
    // made during static initialisation or torn down at exit still find it.
    static inline std::vector<Slot> _slots;
    static inline std::vector<uint32_t> _freeSlots;
    static inline int _nextInstanceId = 1;
    static inline int _live = 0;

    Handle _handle;
    int _instanceId;
};

}  // namespace engine
