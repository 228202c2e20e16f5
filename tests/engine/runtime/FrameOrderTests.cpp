/*
 * Runs a World for one silent warm-up frame and one recorded frame, then compares everything that
 * was logged with a single expected sequence. Component hooks, the finger callback, the routine,
 * the delayed call and the animation event report through Say, which appends to the vector behind
 * g_log and stays quiet while that pointer is null. Drawing has no callback here, so Say infers it
 * from the screenshot file appearing on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/anim/AnimTestSupport.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::vector<std::string>* g_log = nullptr;
fs::path g_screenshot;

void Say(const std::string& what) {
    if (!g_log) return;
    // The screenshot is written while the frame is drawn: the first entry that finds it
    // on disk comes after drawing.
    if (std::find(g_log->begin(), g_log->end(), "drawing") == g_log->end() && fs::exists(g_screenshot))
        g_log->push_back("drawing");
    g_log->push_back(what);
}

/// Logs the hooks of every stage it can see and leaves the scene at the frame's end.
class StageRecorder : public Component {
public:
    void FixedUpdate() override { Say("FixedUpdate"); }
    void OnTriggerEnter(Collider&) override { Say("OnTriggerEnter"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override {
        Say("LateUpdate");
        // Tests g_log so that the object survives the silent warm-up frame; in the recorded frame
        // the destruction is deferred, which puts OnDestroy last.
        if (g_log) Destroy(&gameObject());
    }
    void OnDestroy() override { Say("OnDestroy"); }
};

class Latecomer : public Component {
public:
    void Start() override { Say("Start"); }
};

// Two frames of 0.02 s reach 0.04 s, so an event at 0.03 s is missed by the warm-up frame and
// falls in the recorded one.
const char* kOneEvent = R"({
  "clips": {"Tick": {"length": 1, "events": [{"time": 0.03, "function": "Tick"}]}},
  "layers": [{"name": "Base", "states": [{"name": "Tick", "clip": "Tick"}]}]
})";

}  // namespace

// The nine stages of one frame, each seen by what runs in it: fingers, the fixed step and
// its contacts, Start, Update and routines, delayed calls, animation events, LateUpdate,
// the drawn picture, the frame's destructions.
TEST(FrameOrder, AFrameRunsItsNineStagesInOrder) {
    setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 0);
    setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 0);
    const fs::path dir = fs::temp_directory_path() / ("hh-frame-order-" + std::to_string(::getpid()));
    // A frame.png left in this directory would make the first Say log "drawing" too early.
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["scenes/empty.json"]})";
    std::ofstream(dir / "scenes/empty.json") << R"({"objects": [
        {"name": "Camera", "position": [0, 6, -8], "rotation": [34.5, 0, 0], "components": [{"type": "Camera"}]}]})";
    g_screenshot = dir / "frame.png";

    WorldOptions options;
    options.headless = false;
    options.dataDir = dir.string();
    World world(options);
    std::string error;
    ASSERT_TRUE(world.Boot(error)) << "cannot draw in this environment: " << error;

    GameObject* zone = GameObject::Create("Zone");
    zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* mover = GameObject::Create("Mover");
    // Starts apart from the zone, because OnTriggerEnter marks the beginning of a contact and that
    // must fall in the recorded frame.
    mover->transform().SetPosition({10, 0, 0});
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    mover->AddComponent<SphereCollider>();
    mover->AddComponent<StageRecorder>();
    animtest::Rig rig(animtest::Controller(kOneEvent));
    rig.object->functions().Register(*rig.recorder, "Tick", [](const CallArgument&) { Say("animation event"); });
    world.touch().OnFingerDown(&world, [](const Finger&) { Say("finger-down"); });
    world.Frame(0.02f);  // everything has started

    std::vector<std::string> log;
    g_log = &log;
    world.touch().InjectDown(0, {100, 100});
    mover->transform().SetPosition({0, 0, 0});
    mover->AddComponent<Latecomer>();
    // StartRoutine runs the first step at once, before the frame; that step only sets the flag, so
    // the step inside the frame is the one that logs.
    bool stepped = false;
    rig.recorder->StartRoutine([&] {
        if (stepped) Say("routine");
        stepped = true;
        return true;
    });
    // A delay of 0.01 s is shorter than the 0.02 s frame, so the call comes due within it.
    Tweens::DelayedCall(0.01f, [] { Say("delayed call"); }, Ref<Object>(rig.recorder));
    world.RequestScreenshot(g_screenshot.string());
    world.Frame(0.02f);
    // The log is declared after the world and dies before it, so later hooks must not reach it.
    g_log = nullptr;
    world.touch().Unsubscribe(&world);

    EXPECT_EQ(log, (std::vector<std::string>{"finger-down", "FixedUpdate", "OnTriggerEnter", "Start", "Update",
                                             "routine", "delayed call", "animation event", "LateUpdate", "drawing",
                                             "OnDestroy"}));
    fs::remove_all(dir);
}
