/*
 * Builds the engine's systems, loads the first scene and drives the main loop. The constructor
 * creates every system that works without a display; Boot adds window, renderer and audio device
 * for windowed runs, applies the project settings and loads a scene. Run repeats Tick, which takes
 * the frame's time, calls the hooks around Frame and paces the loop; RunFrames calls Frame
 * directly. Frame fixes the order of the stages, and game code depends on it, so moving a stage
 * changes what scripts see.
 */
#include "engine/runtime/World.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSystem.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/InputComponents.h"
#include "engine/input/KeyInput.h"
#include "engine/input/TouchInput.h"
#include "engine/nav/NavComponents.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/camera/CameraComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiDrawListBuilder.h"
#include "engine/window/Window.h"
#include "engine/runtime/EngineComponents.h"
#include "engine/scene/SceneManager.h"
#include "engine/spline/SplineComponents.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/FrameProfile.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
    // Process-wide, so a second World, as in a run of tests, does not register the same types
    // again.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPhysicsComponents();
    RegisterNavComponents();
    RegisterAnimComponents();
    RegisterInputComponents();
    RegisterUiComponents();
    RegisterRenderComponents();
    RegisterCameraComponents();
    RegisterSplineComponents();
}

namespace {

uint64_t SteadyNowNs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

// The clock reads `_options`, not the moved-from parameter; this works because `_options` is
// declared before `_fixedClock` and so is initialised first.
World::World(WorldOptions options)
    : _options(std::move(options)), _fixedClock(Time::fixedDeltaTime(), _options.maxFixedStepsPerFrame) {
    _current = this;
    Time::Reset();
    FrameProfile::Reset();
    Application::Reset();
    Random::InitState(_options.seed);
    Screen::Set(_options.screenWidth, _options.screenHeight);

    RegisterEngineComponents();
    static bool gameRegistered = false;
    // The first World that brings a callback uses up the one call; later callbacks are ignored. A
    // World without one leaves the flag alone.
    if (_options.registerGameComponents && !gameRegistered) {
        gameRegistered = true;
        _options.registerGameComponents();
    }

    if (!_options.dataDir.empty()) _data = std::make_unique<DataLibrary>(_options.dataDir);
    _audio = std::make_unique<AudioSystem>();
    _tweens = std::make_unique<TweenManager>();
    _physics = std::make_unique<PhysicsWorld>();
    _nav = std::make_unique<NavWorld>();
    _animators = std::make_unique<AnimatorSystem>();
    _touch = std::make_unique<TouchInput>(_options.screenWidth, _options.screenHeight);
    _keys = std::make_unique<KeyInput>();
    _eventSystem = std::make_unique<EventSystem>();
    _scenes = std::make_unique<SceneManager>();
    // The callback holds `this` and uses `_nav`, which is why `_scenes` must be destroyed before
    // `_nav`.
    _scenes->sceneLoaded.push_back([this](Scene& scene) {
        FrameProfile::Scope profile(ProfileStage::Navigation);
        _nav->OnSceneLoaded(scene);
    });
    if (_data) {
        // The validator checks the physics section the way Boot will apply it.
        _data->extraChecks.push_back([this](DataLibrary& data, std::vector<std::string>& faults) {
            std::string error;
            if (const nlohmann::json* settings = data.buildSettings(); settings && settings->contains("physics"))
                if (!_physics->Configure((*settings)["physics"], error)) faults.push_back(error);
        });
        _scenes->SetBuilder([this](const std::string& path, std::vector<GameObject*>& roots, std::string& error) {
            return _data->BuildScene(path, roots, error);
        });
    }
}

World::~World() {
    // Scenes first: their OnDisable and OnDestroy still reach every system.
    _scenes.reset();
    // The window is reset last, after the renderer that draws into it. `_current` is cleared later
    // still, so teardown code can find the World, and only if a newer World has not replaced it.
    _eventSystem.reset();
    _keys.reset();
    _touch.reset();
    _animators.reset();
    _nav.reset();
    _physics.reset();
    _tweens.reset();
    _audio.reset();
    _data.reset();
    _renderer.reset();
    _window.reset();
    if (_current == this) _current = nullptr;
}

// The steps build on each other: physics settings before any scene object, the build list before a
// scene is picked from it by index. On failure, what was already opened stays until the World is
// destroyed.
bool World::Boot(std::string& error, const std::string& scenePath) {
    if (!_options.headless) {
        _window = Window::Open(_options.screenWidth, _options.screenHeight, error);
        if (!_window) {
            error = "cannot open a window (" + error + "); run with --headless to play without a display";
            return false;
        }
        _renderer = std::make_unique<Renderer>();
        _renderer->SetUiSource(BuildUiDrawList);  // the canvases, drawn over the scene
        Log::Info("drawing with " + Renderer::DriverName());
        if (_options.audio) _audio->OpenDevice();
    }
    if (!_data) {
        error = "no data directory";
        return false;
    }
    std::vector<std::string> scenes;
    if (!_data->LoadBuildList(scenes, error)) return false;
    // Without a physics section Configure is not called, and the physics world keeps the state it
    // was built with.
    if (const nlohmann::json* settings = _data->buildSettings(); settings && settings->contains("physics"))
        if (!_physics->Configure((*settings)["physics"], error)) return false;  // layers before any scene object
    _scenes->SetBuildList(scenes);
    // Baked meshes are kept beside the save, keyed by each level's whole bake input.
    _nav->cache().SetDirectory((std::filesystem::path(SaveDirectory()) / "navcache").string());
    // With no path given, the first entry of the build list is the start scene.
    bool loaded = scenePath.empty() ? _scenes->LoadSceneNow(0) : _scenes->LoadScenePathNow(scenePath);
    if (!loaded) {
        error = _scenes->lastLoadError();
        return false;
    }
    return true;
}

void World::Frame(float unscaledSeconds) {
    using Stage = ProfileStage;
    using Phase = SceneManager::Phase;
    // Comes first because the stages below read their delta times from Time.
    Time::BeginFrame(unscaledSeconds);
    FrameProfile::BeginFrame();
    {  // 1. input: UI pointer handling first, then finger-down, -update and -up; then keys,
       // pad buttons and focus, so a key that opens a menu sees this frame's fingers settled
        FrameProfile::Scope profile(Stage::Input);
        Phase phase(*_scenes, "input dispatch");
        _touch->Dispatch();
        _keys->Dispatch();
    }
    // 2. fixed steps on the scaled clock: FixedUpdate, physics, contact callbacks
    for (int steps = _fixedClock.Advance(Time::deltaTime()); steps > 0; --steps) FixedStep();
    {
        FrameProfile::Scope profile(Stage::SceneDispatch);
        _scenes->RunStart();     // 3. Start runs once, before the first Update
        _scenes->RunUpdate();    // 4. Update, then routines
        _scenes->RunRoutines();
    }
    {  // 5. tweens and delayed calls
        FrameProfile::Scope profile(Stage::Tweens);
        Phase phase(*_scenes, "tweens and delayed calls");
        _tweens->Update(Time::deltaTime(), Time::unscaledDeltaTime());
    }
    {  // 6. animators and their events, seen through the main camera (with or without a
       // window, so a headless run plays exactly as a drawn one)
        FrameProfile::Scope profile(Stage::Animators);
        Phase phase(*_scenes, "animators and their events");
        // This runs before LateUpdate, so a camera that moves there is seen here where the
        // previous frame left it.
        if (Camera* camera = Camera::main())
            _animators->SetView(camera->ViewProjectionMatrix(), camera->transform().position());
        else
            _animators->ClearView();
        _animators->Update(Time::deltaTime());
    }
    {  // 7. LateUpdate: cameras follow what moved this frame
        FrameProfile::Scope profile(Stage::SceneDispatch);
        _scenes->RunLateUpdate();
    }
    // A headless or minimized run skips all of this, and a requested screenshot keeps waiting for
    // the next drawn frame.
    if (_renderer && _window && !_window->minimized()) {  // 8. drawing
        FrameProfile::Scope profile(Stage::Drawing);
        Phase phase(*_scenes, "drawing");
        _renderer->Draw(_window->drawableWidth(), _window->drawableHeight());
        // Must precede Present, as the back buffer's contents are not dependable after a swap. The
        // path is cleared on failure too, so each request gets one try, and the reason stays in
        // `_screenshotError`.
        if (!_screenshotPath.empty()) {
            if (_renderer->SaveScreenshot(_screenshotPath, _screenshotError)) _screenshotError.clear();
            _screenshotPath.clear();
        }
        _window->Present();
    }
    {  // 9. destructions, then a requested scene switch; the frame's sounds start together
        FrameProfile::Scope profile(Stage::EndOfFrame);
        // Comes after drawing, so objects marked during the frame still exist while it is drawn.
        // Flush follows, so sounds started by OnDestroy can go out with this frame's.
        _scenes->EndOfFrame();
        _audio->Flush(Time::unscaledTime());
    }
    FrameProfile::EndFrame();
    ++_framesRun;
    // Counts the time passed in, untouched by the time scale: 600 frames of 1/60 s add up to 10 s.
    _secondsSimulated += unscaledSeconds;
}

// FixedUpdate moves bodies, the crowd push shifts them, and only then does physics step, so the
// contacts it reports reflect both moves.
void World::FixedStep() {
    Time::BeginFixedStep();
    {
        FrameProfile::Scope profile(ProfileStage::SceneDispatch);
        _scenes->RunFixedUpdate();
    }
    {  // the crowd's push, so physics steps the parted poses
        FrameProfile::Scope profile(ProfileStage::Navigation);
        _nav->SeparateCrowd();
    }
    {  // contacts are raised after the step, never inside Bullet
        FrameProfile::Scope profile(ProfileStage::Physics);
        SceneManager::Phase phase(*_scenes, "physics callbacks");
        _physics->Step(Time::fixedDeltaTime());
    }
    Time::EndFixedStep();
}

// Bypasses Tick, so there are no window events, no beforeFrame or afterFrame, and no pacing.
void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(_options.headlessFrameSeconds);
}

std::string World::SaveDirectory() const {
    return _options.saveDir.empty() ? KeyValueStore::DefaultDirectory() : _options.saveDir;
}

bool World::Tick() {
    if (_window && !_window->PumpEvents()) return false;
    // Measured before beforeFrame, so the time that hook takes counts towards the next frame.
    const float seconds = _window ? MeasureFrame() : _options.headlessFrameSeconds;
    if (beforeFrame && !beforeFrame(*this)) return false;
    Frame(seconds);
    if (afterFrame && !afterFrame(*this)) return false;
    if (_options.paceFrames) PaceFrame();
    return true;
}

int64_t World::Run(int64_t frames) {
    const int64_t before = _framesRun;
    // The limit is tested before Tick, so Run(0) runs nothing. The result comes from `_framesRun`,
    // so a frame after which afterFrame ended the run still counts: stopping after the third of
    // five returns 3.
    while ((frames < 0 || _framesRun - before < frames) && Tick()) {
    }
    return _framesRun - before;
}

float World::MeasureFrame() {
    const uint64_t now = SteadyNowNs();
    // The first frame has nothing to measure from; loading time is not play time.
    float seconds = _options.headlessFrameSeconds;
    // Subtracts as integers and scales in double; a float cannot hold a nanosecond clock reading
    // exactly. 16,666,667 ns becomes about 0.0167 s.
    if (_lastTickNs != 0) seconds = static_cast<float>(static_cast<double>(now - _lastTickNs) * 1e-9);
    _lastTickNs = now;
    // `_lastTickNs` already holds the real time, so what the clamp cuts off is dropped, not
    // carried over: a 2 s stall counts as 0.1 s by default.
    return seconds > _options.maxFrameSeconds ? _options.maxFrameSeconds : seconds;
}

void World::PaceFrame() {
    const int fps = Application::targetFrameRate();
    if (_window && Application::vSyncCount() == 0 && fps > 0) {
        // The test for fps > 0 above also protects this division. At 60 fps a frame is 16,666,666
        // ns, so one ending 10 ms after the last sleeps about 6.7 ms.
        const uint64_t frameNs = 1'000'000'000ull / static_cast<uint64_t>(fps);
        const uint64_t due = _lastFrameEndNs + frameNs;
        const uint64_t now = SteadyNowNs();
        if (_lastFrameEndNs != 0 && now < due) std::this_thread::sleep_for(std::chrono::nanoseconds(due - now));
    }
    // Stamped after the sleep and even when not pacing, so a late frame is not made up by
    // shortening the next.
    _lastFrameEndNs = SteadyNowNs();
}

}  // namespace engine
