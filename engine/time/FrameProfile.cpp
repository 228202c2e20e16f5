/*
 * Charges wall-clock time to the innermost open stage. Begin and End both credit the ticks since
 * the last boundary to the stage on top of the stack, then make now the new boundary, so an outer
 * stage loses the time of those nested in it. Ticks gather in _frame; EndFrame turns them into
 * seconds, folds them into the totals and clears them. The rate comes from comparing the tick
 * counter with the steady clock since the first calibration.
 */
#include "engine/time/FrameProfile.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define HORDEHAUL_PROFILE_TSC 1
#endif

namespace engine {

uint64_t FrameProfile::NowNs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

uint64_t FrameProfile::NowTicks() {
#ifdef HORDEHAUL_PROFILE_TSC
    return __rdtsc();
#else
    return NowNs();
#endif
}

double FrameProfile::Calibrate() {
#ifdef HORDEHAUL_PROFILE_TSC
    const uint64_t ticks = NowTicks();
    const uint64_t ns = NowNs();
    if (_calibrationTicks == 0) {
        _calibrationTicks = ticks;
        _calibrationNs = ns;
    } else if (ticks > _calibrationTicks && ns > _calibrationNs) {
        // The longer the span, the smaller the error of reading the two clocks apart.
        _secondsPerTick = static_cast<double>(ns - _calibrationNs) * 1e-9 / static_cast<double>(ticks - _calibrationTicks);
    }
#endif
    // Without a cycle counter ticks already are nanoseconds, so the rate keeps its initial 1e-9.
    return _secondsPerTick;
}

double FrameProfile::FrameSecondsPerTick() {
    if (!_frameRateKnown) {
        _frameSecondsPerTick = Calibrate();
        _frameRateKnown = true;
    }
    return _frameSecondsPerTick;
}

void FrameProfile::BeginFrame() {
    _frame.fill(0);
    _frameSecondsPerTick = Calibrate();
    // A span too short to measure the counter by (the run's first frame) waits until
    // the frame is read.
    constexpr uint64_t kShortestSpanNs = 1'000'000;
    // A false flag makes FrameSecondsPerTick calibrate again at the first read, by when the span
    // has grown.
    _frameRateKnown = NowNs() - _calibrationNs >= kShortestSpanNs;
}

// SceneDispatch begun at tick 100, Navigation from 150 to 180 inside it and the outer end at 200
// give 50 + 20 = 70 ticks to SceneDispatch and 30 to Navigation.
void FrameProfile::Begin(ProfileStage stage) {
    const uint64_t now = NowTicks();
    if (_calibrationTicks == 0) Calibrate();  // the span starts with the first stage timed
    if (_depth > 0) _frame[Index(_stack[_depth - 1])] += now - _sinceTicks;
    assert(_depth < kMaxDepth && "profile stages nest deeper than a frame does");
    if (_depth < kMaxDepth) _stack[_depth] = stage;
    ++_depth;
    _sinceTicks = now;
}

void FrameProfile::End() {
    assert(_depth > 0 && "FrameProfile::End without Begin");
    // Asserts vanish in NDEBUG builds; this return then keeps an unmatched End from using index
    // -1.
    if (_depth <= 0) return;
    const uint64_t now = NowTicks();
    --_depth;
    if (_depth < kMaxDepth) _frame[Index(_stack[_depth])] += now - _sinceTicks;
    _sinceTicks = now;
}

double FrameProfile::frameSeconds(ProfileStage stage) {
    return static_cast<double>(_frame[Index(stage)]) * FrameSecondsPerTick();
}

void FrameProfile::EndFrame() {
    const double secondsPerTick = FrameSecondsPerTick();
    for (size_t i = 0; i < kStages; ++i) {
        const double seconds = static_cast<double>(_frame[i]) * secondsPerTick;
        _totals[i].totalSeconds += seconds;
        _totals[i].worstFrameSeconds = std::max(_totals[i].worstFrameSeconds, seconds);
        _frame[i] = 0;
    }
    _frameRateKnown = false;
    ++_frames;
}

// The calibration start stays, so the rate goes on gaining from the longer span. Call it with no
// stage open, or that stage's End finds depth 0 and asserts.
void FrameProfile::Reset() {
    _frame.fill(0);
    _totals.fill({});
    _depth = 0;
    _frames = 0;
}

const char* FrameProfile::Name(ProfileStage stage) {
    switch (stage) {
        case ProfileStage::Input: return "input";
        case ProfileStage::SceneDispatch: return "sceneDispatch";
        case ProfileStage::Physics: return "physics";
        case ProfileStage::Navigation: return "navigation";
        case ProfileStage::Tweens: return "tweens";
        case ProfileStage::Animators: return "animators";
        case ProfileStage::Drawing: return "drawing";
        case ProfileStage::EndOfFrame: return "endOfFrame";
        case ProfileStage::Count: break;
    }
    return "?";
}

}  // namespace engine
