#include "engine/time/FrameProfile.h"

#include <algorithm>
#include <cassert>
#include <chrono>

namespace engine {

uint64_t FrameProfile::NowNs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

void FrameProfile::Begin(ProfileStage stage) {
    const uint64_t now = NowNs();
    if (_depth > 0) _frame[Index(_stack[_depth - 1])] += static_cast<double>(now - _sinceNs) * 1e-9;
    assert(_depth < kMaxDepth && "profile stages nest deeper than a frame does");
    if (_depth < kMaxDepth) _stack[_depth] = stage;
    ++_depth;
    _sinceNs = now;
}

void FrameProfile::End() {
    assert(_depth > 0 && "FrameProfile::End without Begin");
    if (_depth <= 0) return;
    const uint64_t now = NowNs();
    --_depth;
    if (_depth < kMaxDepth) _frame[Index(_stack[_depth])] += static_cast<double>(now - _sinceNs) * 1e-9;
    _sinceNs = now;
}

void FrameProfile::EndFrame() {
    for (size_t i = 0; i < kStages; ++i) {
        _totals[i].totalSeconds += _frame[i];
        _totals[i].worstFrameSeconds = std::max(_totals[i].worstFrameSeconds, _frame[i]);
        _frame[i] = 0.0;
    }
    ++_frames;
}

void FrameProfile::Reset() {
    _frame.fill(0.0);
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
