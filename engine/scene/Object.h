#pragma once
#include <cstdint>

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

    /// The live object in that slot, or null once it was freed.
    static Object* Resolve(Handle handle);
    static bool IsAlive(Handle handle) { return Resolve(handle) != nullptr; }
    /// Objects alive right now (for leak checks and the summary).
    static int LiveCount();

protected:
    Object();

private:
    Handle _handle;
    int _instanceId;
};

}  // namespace engine
