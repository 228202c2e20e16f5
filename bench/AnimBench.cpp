/*
 * Measures what one 1/60 s animator step costs for 500 characters, each with a blended base layer,
 * two further layers and clip events. The controller is parsed once from the JSON text and handed
 * to every animator, while each character gets its own tree of named children. Those names have to
 * spell the curve paths in the JSON, and the names the sink registers have to match the event
 * functions there. Building the characters and the first step stay outside the timed loop.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/LoadContext.h"
#include "engine/runtime/World.h"
#include "engine/scene/GameObject.h"

namespace {

// A character-like controller: a walk/idle blend on the base layer and two upper
// layers with attack swings that carry events, keying eight children in all.
const char* kCharacter = R"({
  "parameters": [{"name": "Forward", "type": "float", "default": 0.6}, {"name": "SpeedMultiplier", "type": "float", "default": 1}],
  "clips": {
    "Idle": {"length": 1.2, "curves": [
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.6, "value": [0, 0.05, 0]}, {"time": 1.2, "value": [0, 0, 0]}]},
      {"path": "Body/Head", "property": "rotation", "keys": [{"time": 0, "value": [0, -5, 0]}, {"time": 1.2, "value": [0, 5, 0]}]}]},
    "Walk": {"length": 0.8, "curves": [
      {"path": "Body", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.4, "value": [0, 0.1, 0]}, {"time": 0.8, "value": [0, 0, 0]}]},
      {"path": "LegL", "property": "rotation", "keys": [{"time": 0, "value": [30, 0, 0]}, {"time": 0.4, "value": [-30, 0, 0]}, {"time": 0.8, "value": [30, 0, 0]}]},
      {"path": "LegR", "property": "rotation", "keys": [{"time": 0, "value": [-30, 0, 0]}, {"time": 0.4, "value": [30, 0, 0]}, {"time": 0.8, "value": [-30, 0, 0]}]}],
      "events": [{"time": 0.1, "function": "Step"}, {"time": 0.5, "function": "Step"}]},
    "Saw": {"length": 0.5, "curves": [
      {"path": "Body/ArmR", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.25, "value": [80, 0, 10]}, {"time": 0.5, "value": [0, 0, 0]}]},
      {"path": "Body/ArmR/Weapon", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 0.25, "value": [1.2, 1.2, 1.2]}, {"time": 0.5, "value": [1, 1, 1]}]}],
      "events": [{"time": 0.1, "function": "SawFunction1"}, {"time": 0.4, "function": "SawFunction2"}]},
    "Bow": {"length": 0.7, "curves": [
      {"path": "Body/ArmL", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.35, "value": [-60, 20, 0]}, {"time": 0.7, "value": [0, 0, 0]}]},
      {"path": "Body/ArmL", "property": "position", "keys": [{"time": 0, "value": [-0.3, 1, 0]}, {"time": 0.35, "value": [-0.3, 1.1, 0.2]}, {"time": 0.7, "value": [-0.3, 1, 0]}]}],
      "events": [{"time": 0.3, "function": "BowFunction"}]}
  },
  "layers": [
    {"name": "Base", "states": [{"name": "Move", "speedParameter": "SpeedMultiplier",
      "blend": {"parameter": "Forward", "motions": [{"threshold": 0, "clip": "Idle"}, {"threshold": 1, "clip": "Walk"}]}}]},
    {"name": "Saw", "weight": 1, "states": [{"name": "Saw", "clip": "Saw"}]},
    {"name": "Bow", "weight": 1, "states": [{"name": "Bow", "clip": "Bow"}]}
  ]
})";

// Receives the clips' events on a character's root by registering one counting handler under four
// names. An event with a new function name in the JSON needs its name added to the list in Awake
// to be counted too.
class EventSink : public engine::Component {
public:
    int calls = 0;
    void Awake() override {
        for (const char* name : {"Step", "SawFunction1", "SawFunction2", "BowFunction"})
            gameObject().functions().Register(*this, name, [this](const engine::CallArgument&) { ++calls; });
    }
};

// Returns the new child so calls can nest: Child(Child(body, "ArmR"), "Weapon") gives the path
// Body/ArmR/Weapon that the Saw clip's scale curve names.
engine::GameObject* Child(engine::GameObject* parent, const char* name) {
    auto* child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent->transform(), false);
    return child;
}

// 500 characters with three layers and events through one step of the animators.
void BM_Animators500(benchmark::State& state) {
    engine::World world;
    engine::LoadContext ctx("bench.json", nullptr);
    std::shared_ptr<const engine::AnimatorController> controller = engine::AnimatorController::ParseText(kCharacter, ctx);
    if (!controller) {
        state.SkipWithError("controller did not parse");
        return;
    }
    // Overwritten on each pass, so it ends at the last character's sink, and only that one's count
    // is read after the timing.
    EventSink* sink = nullptr;
    for (int i = 0; i < 500; ++i) {
        auto* root = engine::GameObject::Create("Character");
        auto* body = Child(root, "Body");
        Child(body, "Head");
        Child(body, "ArmL");
        Child(Child(body, "ArmR"), "Weapon");
        Child(root, "LegL");
        Child(root, "LegR");
        sink = root->AddComponent<EventSink>();
        auto* animator = root->AddComponent<engine::Animator>();
        animator->SetController(controller);
        // Runs from 0.2 to 0.8 in steps of 0.1 (i = 10 gives 10 % 7 = 3, so 0.5). This stays
        // strictly between the thresholds 0 for Idle and 1 for Walk, so the blend lies between two
        // clips for every character.
        animator->SetFloat("Forward", 0.2f + 0.6f * static_cast<float>(i % 7) / 6.0f);
        // Layer 1 is Saw, counting from Base as 0. The start offset cycles through 0 to 0.9, so i
        // = 13 starts at 0.3.
        animator->Play("Saw", 1, static_cast<float>(i % 10) / 10.0f);  // spread the events over frames
    }
    engine::AnimatorSystem& animators = world.animators();
    // Kept out of the loop below so that this one-off cost does not count towards the measured
    // steps.
    animators.Update(1.0f / 60.0f);  // binding happens on the first step
    // One iteration advances all 500 characters, so the reported time is per step, not per
    // character.
    for (auto _ : state) animators.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink->calls);
}
BENCHMARK(BM_Animators500)->Unit(benchmark::kMicrosecond);

}  // namespace
