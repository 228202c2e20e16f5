#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

/// The parts of a frame whose cost a slow frame is read from.
enum class ProfileStage : uint8_t {
    Input,
    SceneDispatch,  // FixedUpdate, Start, Update, routines, LateUpdate
    Physics,
    Navigation,
    Tweens,
    Animators,
    Drawing,
    EndOfFrame,  // destructions and scene switches
    Count
};

struct ProfileStageTotals {
    double totalSeconds = 0.0;
    double worstFrameSeconds = 0.0;
};

/// Wall-clock time spent per stage, per frame and over the run. Stages nest: time in
/// a navigation move made from an Update counts as navigation, not as scene dispatch.
/// Main thread only.
class FrameProfile {
public:
    /// Times the enclosing block as `stage`.
    class Scope {
    public:
        explicit Scope(ProfileStage stage) { FrameProfile::Begin(stage); }
        ~Scope() { FrameProfile::End(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static void Begin(ProfileStage stage);
    static void End();
    /// Forgets stage time spent between frames (a boot's scene load is not a frame's).
    static void BeginFrame();
    /// Folds this frame's stage times into the run's totals; the runtime calls it once a frame.
    static void EndFrame();
    static void Reset();

    static double frameSeconds(ProfileStage stage);
    static const ProfileStageTotals& totals(ProfileStage stage) { return _totals[Index(stage)]; }
    static int64_t framesProfiled() { return _frames; }
    /// The name the summary prints the stage under.
    static const char* Name(ProfileStage stage);

private:
    static constexpr size_t kStages = static_cast<size_t>(ProfileStage::Count);
    static constexpr int kMaxDepth = 8;
    static size_t Index(ProfileStage stage) { return static_cast<size_t>(stage); }
    // Scopes read a cycle counter where there is one: a navigation move is timed from
    // inside each zombie's Update, and the system clock read twice per zombie was a
    // visible share of a large horde's frame. The counter is turned into seconds against
    // the steady clock over the whole run, which is read only once a frame.
    static uint64_t NowTicks();
    static uint64_t NowNs();
    /// Seconds per tick over the run so far (starts the span on its first call).
    static double Calibrate();
    /// One rate for all of a frame, so what a frame reports mid-way is what it folds.
    static double FrameSecondsPerTick();

    // This frame's stage times, in ticks.
    static inline std::array<uint64_t, kStages> _frame{};
    static inline std::array<ProfileStageTotals, kStages> _totals{};
    static inline std::array<ProfileStage, kMaxDepth> _stack{};
    static inline int _depth = 0;
    static inline uint64_t _sinceTicks = 0;
    static inline uint64_t _calibrationTicks = 0;
    static inline uint64_t _calibrationNs = 0;
    static inline double _secondsPerTick = 1e-9;
    static inline double _frameSecondsPerTick = 1e-9;
    static inline bool _frameRateKnown = false;
    static inline int64_t _frames = 0;
};

}  // namespace engine
