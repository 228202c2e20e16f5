#include "engine/runtime/World.h"

#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/DataLibrary.h"
#include "engine/input/InputComponents.h"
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
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiComponents.h"

namespace engine {

void RegisterEngineComponents() {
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
}

World::World(WorldOptions options) : _options(std::move(options)) {
    _current = this;
    Time::Reset();
    Application::Reset();
    Random::InitState(_options.seed);
    Screen::Set(_options.screenWidth, _options.screenHeight);

    RegisterEngineComponents();
    static bool gameRegistered = false;
    if (_options.registerGameComponents && !gameRegistered) {
        gameRegistered = true;
        _options.registerGameComponents();
    }

    if (!_options.dataDir.empty()) _data = std::make_unique<DataLibrary>(_options.dataDir);
    _tweens = std::make_unique<TweenManager>();
    _physics = std::make_unique<PhysicsWorld>();
    _nav = std::make_unique<NavWorld>();
    _animators = std::make_unique<AnimatorSystem>();
    _touch = std::make_unique<TouchInput>(_options.screenWidth, _options.screenHeight);
    _eventSystem = std::make_unique<EventSystem>();
    _scenes = std::make_unique<SceneManager>();
    _scenes->sceneLoaded.push_back([this](Scene& scene) { _nav->OnSceneLoaded(scene); });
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
    _eventSystem.reset();
    _touch.reset();
    _animators.reset();
    _nav.reset();
    _physics.reset();
    _tweens.reset();
    _data.reset();
    _renderer.reset();
    _window.reset();
    if (_current == this) _current = nullptr;
}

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
    }
    if (!_data) {
        error = "no data directory";
        return false;
    }
    std::vector<std::string> scenes;
    if (!_data->LoadBuildList(scenes, error)) return false;
    if (const nlohmann::json* settings = _data->buildSettings(); settings && settings->contains("physics"))
        if (!_physics->Configure((*settings)["physics"], error)) return false;  // layers before any scene object
    _scenes->SetBuildList(scenes);
    // Baked meshes are kept beside the save, keyed by each level's whole bake input.
    _nav->cache().SetDirectory((std::filesystem::path(SaveDirectory()) / "navcache").string());
    bool loaded = scenePath.empty() ? _scenes->LoadSceneNow(0) : _scenes->LoadScenePathNow(scenePath);
    if (!loaded) {
        error = _scenes->lastLoadError();
        return false;
    }
    return true;
}

void World::Frame(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    _touch->Dispatch();  // 1. UI pointer handling first, then finger-down, -update and -up

    // 2. Fixed steps on the scaled clock; a long frame drops what it cannot catch up.
    const float fixed = Time::fixedDeltaTime();
    _fixedAccumulator += Time::deltaTime();
    int steps = 0;
    while (_fixedAccumulator >= fixed * 0.9999f && steps < _options.maxFixedStepsPerFrame) {
        FixedStep();
        _fixedAccumulator -= fixed;
        ++steps;
    }
    if (_fixedAccumulator > fixed) _fixedAccumulator = fixed;
    if (_fixedAccumulator < 0.0f) _fixedAccumulator = 0.0f;

    _scenes->RunStart();     // 3. Start runs once, before the first Update
    _scenes->RunUpdate();    // 4. Update, then routines
    _scenes->RunRoutines();
    _tweens->Update(Time::deltaTime(), Time::unscaledDeltaTime());  // 5. tweens and delayed calls
    // 6. animators and their events, seen through the main camera (with or without a
    // window, so a headless run plays exactly as a drawn one)
    if (Camera* camera = Camera::main())
        _animators->SetView(camera->ViewProjectionMatrix(), camera->transform().position());
    else
        _animators->ClearView();
    _animators->Update(Time::deltaTime());
    _scenes->RunLateUpdate();  // 7. LateUpdate: cameras follow what moved this frame

    if (_renderer && _window && !_window->minimized()) {  // 8. drawing
        _renderer->Draw(_window->drawableWidth(), _window->drawableHeight());
        if (!_screenshotPath.empty()) {
            if (_renderer->SaveScreenshot(_screenshotPath, _screenshotError)) _screenshotError.clear();
            _screenshotPath.clear();
        }
        _window->Present();
    }

    _scenes->EndOfFrame();  // 9. destructions, then a requested scene switch
    ++_framesRun;
    _secondsSimulated += unscaledSeconds;
}

void World::FixedStep() {
    Time::BeginFixedStep();
    _scenes->RunFixedUpdate();
    _nav->SeparateCrowd();  // the crowd's push, so physics steps the parted poses
    _physics->Step(Time::fixedDeltaTime());  // contacts are raised after the step, never inside Bullet
    Time::EndFixedStep();
}

void World::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame(_options.headlessFrameSeconds);
}

std::string World::SaveDirectory() const {
    return _options.saveDir.empty() ? KeyValueStore::DefaultDirectory() : _options.saveDir;
}

bool World::PumpEvents() { return _window ? _window->PumpEvents() : true; }

void World::PaceFrame() {
    using namespace std::chrono;
    auto now = [] { return static_cast<uint64_t>(duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count()); };
    const int fps = Application::targetFrameRate();
    if (_window && Application::vSyncCount() == 0 && fps > 0) {
        const uint64_t frameNs = 1'000'000'000ull / static_cast<uint64_t>(fps);
        const uint64_t due = _lastFrameEndNs + frameNs;
        uint64_t t = now();
        if (_lastFrameEndNs != 0 && t < due) std::this_thread::sleep_for(nanoseconds(due - t));
    }
    _lastFrameEndNs = now();
}

}  // namespace engine
