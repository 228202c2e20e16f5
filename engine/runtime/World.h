#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/time/FixedStepClock.h"

namespace engine {

class SceneManager;
class TweenManager;
class PhysicsWorld;
class NavWorld;
class AnimatorSystem;
class TouchInput;
class KeyInput;
class EventSystem;
class Renderer;
class Window;
class DataLibrary;
class AudioSystem;

struct WorldOptions {
    bool headless = true;
    int screenWidth = 540;
    int screenHeight = 960;
    /// The fixed frame time of headless runs, so a run repeats exactly.
    float headlessFrameSeconds = 1.0f / 60.0f;
    /// A slow frame runs at most this many fixed steps; the rest of the backlog is dropped.
    int maxFixedStepsPerFrame = 8;
    /// Windowed: a frame measured longer than this (a dragged window, a debugger) counts
    /// as this long, so a stall never turns into one giant step.
    float maxFrameSeconds = 0.1f;
    /// Windowed: Tick sleeps out the rest of a frame when vsync is off and a frame rate is
    /// set. Off where the host paces the frames itself (a browser's frame callback).
    bool paceFrames = true;
    uint32_t seed = 1;
    /// Empty: no designer data (tests that build scenes in code).
    std::string dataDir;
    /// Where the save store lives; empty: the user's data folder (see KeyValueStore).
    std::string saveDir;
    /// Windowed runs open the audio device unless this is false; headless runs never do.
    bool audio = true;
    /// Registers the game's own components; called once per process.
    std::function<void()> registerGameComponents;
};

/// Owns every engine system and runs the frame, in the one order the game relies on.
class World {
public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* TryCurrent() { return _current; }

    /// Loads build.json and opens the start scene (or `scenePath`). False with `error`.
    bool Boot(std::string& error, const std::string& scenePath = "");

    /// One pass of the main loop: window events, the frame's time (measured and clamped
    /// when windowed, the fixed frame time headless), beforeFrame, the frame, the wait for
    /// the next. False once the window was closed or beforeFrame ended the run (no frame
    /// ran then), or afterFrame ended it. A browser calls it once per frame callback.
    bool Tick();
    /// Ticks `frames` times (negative: until Tick returns false); the frames that ran.
    int64_t Run(int64_t frames);
    /// Called by Tick after the window's events, before the frame: replays and bots inject
    /// fingers here. May request a screenshot; returning false ends the run.
    std::function<bool(World&)> beforeFrame;
    /// Called by Tick after the frame, before the wait; returning false ends the run.
    std::function<bool(World&)> afterFrame;

    /// One frame of `unscaledSeconds` of real time, every stage in order.
    void Frame(float unscaledSeconds);
    /// Headless: `count` frames of the fixed frame time.
    void RunFrames(int count);
    /// Windowed: the next drawn frame is written to `path` as PNG before it is shown.
    void RequestScreenshot(std::string path) { _screenshotPath = std::move(path); }
    /// Empty after a screenshot was written; the reason otherwise.
    const std::string& screenshotError() const { return _screenshotError; }

    const WorldOptions& options() const { return _options; }
    /// Where the save store and the analytics file live: the option, else the user's data folder.
    std::string SaveDirectory() const;
    int64_t framesRun() const { return _framesRun; }
    double secondsSimulated() const { return _secondsSimulated; }

    SceneManager& scenes() { return *_scenes; }
    TweenManager& tweens() { return *_tweens; }
    PhysicsWorld& physics() { return *_physics; }
    NavWorld& nav() { return *_nav; }
    AnimatorSystem& animators() { return *_animators; }
    TouchInput& touch() { return *_touch; }
    KeyInput& keys() { return *_keys; }
    EventSystem& eventSystem() { return *_eventSystem; }
    DataLibrary* data() { return _data.get(); }
    AudioSystem& audio() { return *_audio; }
    Window* window() { return _window.get(); }

private:
    void FixedStep();
    /// Real seconds since the last Tick, clamped; the first Tick takes a nominal frame.
    float MeasureFrame();
    /// Sleeps what is left of the frame when vsync is off and a frame rate is set.
    void PaceFrame();

    static inline World* _current = nullptr;

    WorldOptions _options;
    FixedStepClock _fixedClock;
    int64_t _framesRun = 0;
    std::string _screenshotPath;
    std::string _screenshotError = "no frame was drawn";
    uint64_t _lastFrameEndNs = 0;
    uint64_t _lastTickNs = 0;
    double _secondsSimulated = 0.0;

    // Declared in construction order; destroyed in reverse, scenes before the systems
    // their components talk to.
    std::unique_ptr<Window> _window;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<DataLibrary> _data;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<PhysicsWorld> _physics;
    std::unique_ptr<NavWorld> _nav;
    std::unique_ptr<AnimatorSystem> _animators;
    std::unique_ptr<TouchInput> _touch;
    std::unique_ptr<KeyInput> _keys;
    std::unique_ptr<EventSystem> _eventSystem;
    std::unique_ptr<SceneManager> _scenes;
};

}  // namespace engine
