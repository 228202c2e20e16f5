#pragma once
// Reading start values and writing tweened values, per kind of tween.

namespace engine {

class Object;
struct TweenRecord;

class TweenValues {
public:
    /// Reads the start values and, for speed-based tweens, turns the speed into seconds.
    static void Begin(TweenRecord& tween, Object* owner);
    /// Writes the value at eased `progress` (0..1, beyond for Back and Elastic) of `loop`.
    static void Apply(TweenRecord& tween, Object* owner, int loop, float progress);
};

}  // namespace engine
