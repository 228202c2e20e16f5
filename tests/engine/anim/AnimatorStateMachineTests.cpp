/*
 * Checks how an animator moves between states: by triggers, by bool and float conditions, at exit
 * times, from any state and through Play. A test sets parameters, steps the world so that
 * transitions can be taken, and then reads the state or its normalized time. That time is the time
 * played, multiplied by the rate and divided by the clip length, so frame and clip lengths
 * together fix each expected number. Most tests share one controller text, whose SELF slot must be
 * filled or emptied before it is valid JSON.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/AnimTestSupport.h"

using namespace animtest;

namespace {

// Only the first match is replaced, and a missing one makes std::string::replace throw
// std::out_of_range.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
    text.replace(text.find(what), what.size(), with);
    return text;
}

// A zombie-like machine: attack only from a walk, back to idle at the end of the
// attack, death from anywhere.
const char* kZombie = R"({
  "parameters": [
    {"name": "Attack", "type": "trigger"},
    {"name": "Death", "type": "trigger"}
  ],
  "clips": {"Short": {"length": 0.5}, "Long": {"length": 2}},
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [
       {"name": "Idle", "clip": "Long"},
       {"name": "Walk", "clip": "Long"},
       {"name": "Attack", "clip": "Short", "loop": false},
       {"name": "Death", "clip": "Long", "loop": false}
     ],
     "transitions": [
       {"from": "Walk", "to": "Attack", "conditions": [{"trigger": "Attack"}]},
       {"from": "Attack", "to": "Idle", "exitTime": 1},
       {"from": "any", "to": "Death", "conditions": [{"trigger": "Death"}] SELF}
     ]},
    {"name": "Upper", "states": [{"name": "Rest"}, {"name": "Swing", "clip": "Long"}]}
  ]
})";

}  // namespace

TEST(AnimatorStateMachine, TriggersPersistUntilATransitionConsumesThem) {
    engine::World world;
    Rig rig(Controller(Replace(kZombie, "SELF", "")));
    engine::Animator& a = *rig.animator;
    a.SetTrigger("Attack");
    world.RunFrames(5);
    EXPECT_TRUE(a.IsInState(0, "Idle"));  // no attack from idle: the trigger waits
    EXPECT_TRUE(a.GetBool("Attack"));

    // Walk is the only state with a transition on this trigger, so the one set five frames ago
    // fires in the next frame and is used up by it.
    a.Play("Walk");
    world.RunFrames(1);
    EXPECT_TRUE(a.IsInState(0, "Attack"));
    EXPECT_FALSE(a.GetBool("Attack"));

    // Exit time 1 of a half-second one-shot.
    for (int i = 0; i < 4; ++i) world.Frame(0.1f);
    // Four frames of 0.1 s are 0.8 of the half-second clip; the fifth reaches the exit time of 1.
    EXPECT_TRUE(a.IsInState(0, "Attack"));
    world.Frame(0.1f);
    EXPECT_TRUE(a.IsInState(0, "Idle"));

    a.Play("Walk");
    a.SetTrigger("Attack");
    // Set and reset with no frame in between must leave nothing behind, even though Walk is the
    // state that would react.
    a.ResetTrigger("Attack");
    world.RunFrames(3);
    EXPECT_TRUE(a.IsInState(0, "Walk"));
}

TEST(AnimatorStateMachine, AnyStateTransitionsAndTransitionsToSelf) {
    for (bool toSelf : {false, true}) {
        SCOPED_TRACE(toSelf ? "can transition to self" : "cannot transition to self");
        engine::World world;
        // The slot lies inside the any-state transition's object, so the planted text adds a field
        // to that transition.
        Rig rig(Controller(Replace(kZombie, "SELF", toSelf ? R"(, "canTransitionToSelf": true)" : "")));
        engine::Animator& a = *rig.animator;
        a.Play("Walk");
        a.SetTrigger("Death");
        world.Frame(0.1f);
        EXPECT_EQ(a.GetCurrentStateName(0), "Death");
        // The frame above entered Death at time 0; ten frames of 0.1 s over its two-second clip
        // make 0.5.
        for (int i = 0; i < 10; ++i) world.Frame(0.1f);
        const float before = a.GetCurrentStateNormalizedTime(0);
        EXPECT_NEAR(before, 0.5f, 1e-4f);

        // The trigger comes while Death is already playing. With the flag the state starts over
        // and the trigger is consumed. Without it the clip runs on to 1.1 / 2 = 0.55 and the
        // trigger stays set, as no transition took it.
        a.SetTrigger("Death");
        world.Frame(0.1f);
        EXPECT_TRUE(a.IsInState(0, "Death"));
        if (toSelf) {
            EXPECT_NEAR(a.GetCurrentStateNormalizedTime(0), 0.0f, 1e-6f);  // restarted
            EXPECT_FALSE(a.GetBool("Death"));
        } else {
            EXPECT_NEAR(a.GetCurrentStateNormalizedTime(0), 0.55f, 1e-4f);  // kept going
            EXPECT_TRUE(a.GetBool("Death"));
        }
    }
}

TEST(AnimatorStateMachine, PlayKeepsARunningStateAndFindsTheLayer) {
    engine::World world;
    Rig rig(Controller(Replace(kZombie, "SELF", "")));
    engine::Animator& a = *rig.animator;
    EXPECT_TRUE(a.Play("Swing"));  // only the upper layer has it
    EXPECT_TRUE(a.IsInState(1, "Swing"));
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    // Half a second of the two-second clip is 0.25.
    for (int i = 0; i < 5; ++i) world.Frame(0.1f);
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(1), 0.25f, 1e-4f);

    // Play without a start time must leave a state that already runs alone: three more frames add
    // 0.3 / 2 = 0.15, giving 0.4. Restarting on each call would leave the time near 0.
    for (int i = 0; i < 3; ++i) {
        a.Play("Swing", 1);  // every frame, as a weapon that attacks without a target does
        world.Frame(0.1f);
    }
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(1), 0.4f, 1e-4f);

    // An explicit start time does restart a running state, and the new time can be read before the
    // next frame.
    a.Play("Swing", 1, 0.0f);
    EXPECT_NEAR(a.GetCurrentStateNormalizedTime(1), 0.0f, 1e-6f);

    engine::LogCapture log;
    // With a layer given, only that layer is searched, and Swing belongs to layer 1. Neither
    // failed call may change the current state.
    EXPECT_FALSE(a.Play("Swing", 0));
    EXPECT_FALSE(a.Play("Fly"));
    EXPECT_TRUE(log.Contains("\"Fly\""));
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    // A layer index out of range gives an empty name.
    EXPECT_EQ(a.GetCurrentStateName(7), "");
}

TEST(AnimatorStateMachine, BoolAndFloatConditions) {
    struct Case {
        const char* condition;
        // `no` sets the parameter so that the condition fails, `yes` so that it holds.
        std::function<void(engine::Animator&)> no, yes;
    };
    // Both float cases use exactly 0.5 as the value that must not pass, so the comparisons are
    // strict.
    const Case cases[] = {
        {R"({"bool": "open"})", [](auto& a) { a.SetBool("open", false); }, [](auto& a) { a.SetBool("open", true); }},
        {R"({"bool": "open", "equals": false})", [](auto& a) { a.SetBool("open", true); },
         [](auto& a) { a.SetBool("open", false); }},
        {R"({"float": "Forward", "greater": 0.5})", [](auto& a) { a.SetFloat("Forward", 0.5f); },
         [](auto& a) { a.SetFloat("Forward", 0.6f); }},
        {R"({"float": "Forward", "less": 0.5})", [](auto& a) { a.SetFloat("Forward", 0.5f); },
         [](auto& a) { a.SetFloat("Forward", 0.4f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        engine::World world;
        Rig rig(Controller(Replace(R"({
          "parameters": [{"name": "open", "type": "bool", "default": true}, {"name": "Forward", "type": "float", "default": 1}],
          "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
                      "transitions": [{"from": "A", "to": "B", "conditions": [COND]}]}]
        })",
                                   "COND", c.condition)));
        // Must come before the first frame: the defaults, open true and Forward 1, already meet
        // two of the conditions and would let the transition happen at once.
        c.no(*rig.animator);
        world.RunFrames(3);
        EXPECT_TRUE(rig.animator->IsInState(0, "A"));
        c.yes(*rig.animator);
        world.RunFrames(1);
        EXPECT_TRUE(rig.animator->IsInState(0, "B"));
    }
}

TEST(AnimatorStateMachine, ExitTimeBelowOneComesRoundEachLoop) {
    engine::World world;
    Rig rig(Controller(R"({
      "parameters": [{"name": "open", "type": "bool"}],
      "clips": {"Loop": {"length": 1}},
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Loop"}, {"name": "B"}],
                  "transitions": [{"from": "A", "to": "B", "exitTime": 0.5, "conditions": [{"bool": "open"}]}]}]
    })"));
    // At 0.7 the first exit time, 0.5, has gone by with the condition unmet.
    for (int i = 0; i < 7; ++i) world.Frame(0.1f);
    rig.animator->SetBool("open", true);  // too late for this loop's exit time
    // At 1.4 the condition has held for seven frames, but the next exit point, 1.5, is not
    // reached. A transition with both needs the condition to hold when the exit time comes round.
    for (int i = 0; i < 7; ++i) world.Frame(0.1f);
    EXPECT_TRUE(rig.animator->IsInState(0, "A"));
    world.Frame(0.1f);  // 1.5
    EXPECT_TRUE(rig.animator->IsInState(0, "B"));
}

TEST(AnimatorStateMachine, PlaybackRateIsAnimatorTimesStateTimesMultiplier) {
    struct Case {
        float animatorSpeed, multiplier, expected;
    };
    // `expected` leaves out the state's own speed of 2. For an animator speed of 2 and a
    // multiplier of 0.5 the full rate is 2 * 2 * 0.5 = 2, so 0.5 s covers half of the two-second
    // clip. A negative multiplier stops playback instead of reversing it.
    for (const Case& c : {Case{1, 1, 1.0f}, Case{1, 0.25f, 0.25f}, Case{2, 0.5f, 1.0f}, Case{1, 0, 0}, Case{1, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.animatorSpeed << " x " << c.multiplier);
        engine::World world;
        Rig rig(Controller(R"({
          "parameters": [{"name": "SpeedMultiplier", "type": "float", "default": 1}],
          "clips": {"Walk": {"length": 2}},
          "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk", "speed": 2, "speedParameter": "SpeedMultiplier"}]}]
        })"));
        rig.animator->SetSpeed(c.animatorSpeed);
        rig.animator->SetFloat("SpeedMultiplier", c.multiplier);
        for (int i = 0; i < 5; ++i) world.Frame(0.1f);
        // Half a second at state speed 2 over a two-second clip: half a pass at rate 1.
        EXPECT_NEAR(rig.animator->GetCurrentStateNormalizedTime(0), 0.5f * c.expected, 1e-4f);
    }
}

TEST(AnimatorStateMachine, EnablingAgainStartsFromTheDefaults) {
    engine::World world;
    Rig rig(Controller(Replace(kZombie, "SELF", "")));
    engine::Animator& a = *rig.animator;
    a.SetTrigger("Death");
    // Moves the weight away from its default of 0, so the check after reactivation can tell a
    // reset from a value never changed.
    a.SetLayerWeight(1, 1.0f);
    world.RunFrames(10);
    ASSERT_TRUE(a.IsInState(0, "Death"));

    rig.object->SetActive(false);  // back to a pool
    world.RunFrames(10);
    rig.object->SetActive(true);
    // No frame runs after SetActive(true), so state, weight and time must be back at their
    // defaults by the time it returns.
    EXPECT_TRUE(a.IsInState(0, "Idle"));
    EXPECT_EQ(a.GetLayerWeight(1), 0.0f);
    EXPECT_EQ(a.GetCurrentStateNormalizedTime(0), 0.0f);

    EXPECT_EQ(a.layerCount(), 2);
    EXPECT_EQ(a.GetLayerName(1), "Upper");
    EXPECT_EQ(a.GetLayerIndex("Upper"), 1);
    // An unknown layer name gives -1, not an error.
    EXPECT_EQ(a.GetLayerIndex("Legs"), -1);
}
