/*
 * Runs a World through each phase of a frame, calls LoadSceneNow from inside that phase, and
 * checks that the call is refused with an error naming the phase. Two globals link the test body
 * to the hooks: the test sets them before building a World, the hook matching g_when makes the
 * attempt, and the test reads g_attempt once the frames have run. The same load is then repeated
 * between frames and must succeed, so a refusal may leave nothing blocked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

struct Attempt {
    // Tells a refused load from a hook that never ran; loaded is false in both cases.
    bool tried = false;
    bool loaded = false;
    std::string error;
};
Attempt g_attempt;
std::string g_when;

void TryToLoadNow() {
    // Hooks such as Update run in both frames of a case, so only the first attempt is kept; a
    // later one would overwrite the recorded error.
    if (g_attempt.tried) return;
    g_attempt.tried = true;
    g_attempt.loaded = SceneManager::Instance().LoadSceneNow(1);
    g_attempt.error = SceneManager::Instance().lastLoadError();
}

/// Tries to switch scenes at once from the hook `g_when` names.
class ImpatientLoader : public Component {
public:
    void Awake() override {
        if (g_when == "Awake") TryToLoadNow();
    }
    void FixedUpdate() override {
        if (g_when == "FixedUpdate") TryToLoadNow();
    }
    void Update() override {
        if (g_when == "Update") TryToLoadNow();
        // With a delay of zero the call still waits for the tween phase, so the expected phase is
        // "tweens and delayed calls", not Update.
        if (g_when == "delayed call") Tweens::DelayedCall(0.0f, TryToLoadNow, Ref<Object>(this));
        // The object is only marked here; its OnDestroy hook runs later, in the destruction phase,
        // and makes the attempt there.
        if (g_when == "OnDestroy") Destroy(&gameObject());
    }
    void LateUpdate() override {
        if (g_when == "LateUpdate") TryToLoadNow();
    }
    void OnTriggerEnter(Collider&) override {
        if (g_when == "OnTriggerEnter") TryToLoadNow();
    }
    void OnDestroy() override {
        if (g_when == "OnDestroy") TryToLoadNow();
    }
};

// The path serves as the root's name and also picks its content: only "impatient" gets a loader,
// so only that scene attempts a load while it is being switched in.
bool BuildScene(const std::string& path, std::vector<GameObject*>& roots, std::string&) {
    GameObject* root = GameObject::CreateDetached(path);
    if (path == "impatient") root->AddComponent<ImpatientLoader>();
    roots.push_back(root);
    return true;
}

}  // namespace

// A switch at once from inside a phase would free the objects the phase is walking:
// it is refused, says what to do instead, and the scene stays.
TEST(ScenePhase, LoadingASceneAtOnceFromInsideAFrameIsRefusedWithTheFix) {
    struct Case {
        const char* when;
        const char* phase;
    };
    const Case cases[] = {
        {"finger-down", "input dispatch"},
        {"FixedUpdate", "FixedUpdate"},
        {"OnTriggerEnter", "physics callbacks"},
        {"Update", "Update"},
        {"delayed call", "tweens and delayed calls"},
        {"LateUpdate", "LateUpdate"},
        {"OnDestroy", "destruction"},
        {"Awake", "a scene switch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        g_when = c.when;
        g_attempt = {};
        World world;
        world.scenes().SetBuilder(BuildScene);
        world.scenes().SetBuildList({"one", "two", "impatient"});
        ASSERT_TRUE(world.scenes().LoadSceneNow(0));
        GameObject* go = GameObject::Create("Loader");
        // Neither object is moved, so the sphere overlaps the trigger box from the start and
        // OnTriggerEnter needs no motion.
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<SphereCollider>();
        if (g_when != std::string("Awake")) go->AddComponent<ImpatientLoader>();  // the next scene brings its own
        GameObject::Create("Zone")->AddComponent<BoxCollider>()->SetIsTrigger(true);
        if (g_when == std::string("finger-down")) {
            // The world's address is just the key that Unsubscribe takes back after the frames.
            world.touch().OnFingerDown(&world, [](const Finger&) { TryToLoadNow(); });
            world.touch().InjectDown(0, {10, 10});
        }

        LogCapture log;
        Log::SetEchoToStderr(false);
        // This is a request, so the switch happens inside RunFrames and the new loader's Awake
        // runs in the middle of it. The active scene then ends as "impatient", which is why the
        // later check is "not two" rather than "still one".
        if (g_when == std::string("Awake")) world.scenes().LoadScene(2);
        world.RunFrames(2);
        Log::SetEchoToStderr(true);
        world.touch().Unsubscribe(&world);

        ASSERT_TRUE(g_attempt.tried);
        EXPECT_FALSE(g_attempt.loaded);
        EXPECT_EQ(g_attempt.error, std::string("cannot load scene 1 at once during ") + c.phase +
                                       "; request LoadScene; it applies at the end of the frame");
        EXPECT_TRUE(log.Contains(g_attempt.error));
        EXPECT_NE(world.scenes().activeScene().name(), "two") << "the refused switch did not happen";
        EXPECT_TRUE(world.scenes().LoadSceneNow(1)) << "between frames it is allowed";
        EXPECT_EQ(world.scenes().activeScene().name(), "two");
    }
    g_when.clear();
}
