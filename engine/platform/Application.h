#pragma once

namespace engine {

/// What the game asks of the device: frame rate and vertical sync. The window paces
/// frames by these.
class Application {
public:
    /// Frames per second to aim for; -1 is "as fast as the display allows".
    static int targetFrameRate() { return _targetFrameRate; }
    static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
    /// 0 turns vertical sync off; 1 waits for every display refresh.
    static int vSyncCount() { return _vSyncCount; }
    static void SetVSyncCount(int count) { _vSyncCount = count < 0 ? 0 : count; }
    static void Reset() {
        _targetFrameRate = -1;
        _vSyncCount = 1;
    }

private:
    static inline int _targetFrameRate = -1;
    static inline int _vSyncCount = 1;
};

}  // namespace engine
