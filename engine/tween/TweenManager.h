#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Tween;
class Sequence;
struct TweenRecord;
enum class TweenKind : uint8_t;

/// Runs every tween, sequence and delayed call. One lives per world. Game code talks to
/// it through Tween handles and the creators in Tweens.h.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    static TweenManager& Instance();
    static TweenManager* TryInstance() { return _instance; }

    /// Frame step 5: advances scaled tweens by `scaledSeconds`, unscaled ones by
    /// `unscaledSeconds`, in creation order. A tween made earlier in the same frame only
    /// starts now (no time has passed for it yet); one made by a callback during this
    /// step first runs next frame.
    void Update(float scaledSeconds, float unscaledSeconds);

    /// Tweens that are playing, paused or waiting, sequences counting once.
    int ActiveCount() const;

    // ---- for the handles and creators of this folder ----

    /// A new record; dead from the start when `owner` names an object that is already gone.
    TweenRecord& Create(TweenKind kind, Handle owner, uint32_t& slotOut);
    Tween HandleOf(uint32_t slot);
    Sequence SequenceHandleOf(uint32_t slot);
    /// The live record behind a handle, or null (also once its owner is gone).
    TweenRecord* Find(uint32_t slot, uint32_t serial);
    void Kill(uint32_t slot, bool complete);
    void Complete(uint32_t slot);
    void Restart(uint32_t slot);
    int KillTweensOf(const Object& target, bool complete);
    /// Lays `child` into `sequence` at `atSeconds`; false (logged) when it cannot be.
    bool AddToSequence(uint32_t sequenceSlot, uint32_t childSlot, uint32_t childSerial, float atSeconds);

private:
    enum class Mode { Play, Complete, Rewind };

    TweenRecord& At(uint32_t slot);
    uint32_t AllocateSlot();
    /// Null with `alive` false when the owner was freed or is marked for destruction.
    Object* ResolveOwner(const TweenRecord& tween, bool& alive) const;
    /// Moves a tween to `time` on its clock (delay included), running its callbacks.
    /// False once the tween is dead, by its owner or from inside a callback.
    bool GoTo(uint32_t slot, double time, Mode mode);
    void PlaySequence(TweenRecord& sequence, int loop, float fraction, Mode mode);
    void PassSequence(TweenRecord& sequence, float from, float to, bool callbacks, Mode mode);
    /// Ends a tween for good: OnKill, then the slot waits for Compact.
    void Finish(TweenRecord& tween);
    void Drop(TweenRecord& tween);
    void Release(uint32_t slot);
    void Compact();

    static inline TweenManager* _instance = nullptr;

    static constexpr uint32_t kChunkSize = 256;
    std::vector<std::unique_ptr<TweenRecord[]>> _chunks;  // records never move, so callbacks may create tweens
    uint32_t _slotCount = 1;                              // slot 0 is never used
    std::vector<uint32_t> _freeSlots;
    std::vector<uint32_t> _running;                       // top-level tweens, in creation order
    bool _updating = false;
};

}  // namespace engine
