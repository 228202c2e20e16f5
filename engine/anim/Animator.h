#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/data/Describe.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms };
template <class E>
struct EnumNames;
template <>
struct EnumNames<AnimatorCullingMode> {
    static constexpr std::array names{"AlwaysAnimate", "CullUpdateTransforms"};
};

class AnimatorController;
struct AnimatorState;
struct AnimatorLayerDef;
struct AnimatorTransition;
struct AnimationClip;
struct AnimationEvent;

/// Runs an AnimatorController on its object: parameters, one state machine per layer,
/// crossfades, clip sampling into the keyed children, and animation events. Each
/// enabled animator on an active object is advanced by the AnimatorSystem at frame
/// step 6. Becoming enabled resets parameters, layer weights and states to the
/// controller's defaults (unless keepStateOnDisable), so a pooled object starts afresh.
class Animator final : public Component {
public:
    /// The engine reads one per object; data may not add a second.
    static constexpr bool kOnePerObject = true;
    /// Play's default: a state that is already playing keeps its time, others start at 0.
    static constexpr float kKeepTime = -1.0f;

    Animator();
    ~Animator() override;
    static void Describe(SchemaBuilder<Animator> schema);

    /// Null means none. Resets the state machine and rebinds the keyed children.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController& controller() const { return *_controller; }

    /// A trigger stays set until a transition that needs it is taken, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    /// Also reads a trigger: true while it waits for a transition.
    bool GetBool(std::string_view name) const;

    int layerCount() const;
    /// Empty for a layer that does not exist.
    const std::string& GetLayerName(int layer) const;
    /// -1 when no layer has that name.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    /// Clamped to 0..1. A layer of weight 0 still runs its state machine but fires no events.
    void SetLayerWeight(int layer, float weight);

    /// Switches `layer` (-1: the first layer that has the state) to `state` at once. A
    /// state already playing there continues from where it is, unless normalizedTime is
    /// given (>= 0). False, with a warning, when there is no such state.
    bool Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    /// The state the layer is in, or moving into while a crossfade runs. Empty for no layer.
    const std::string& GetCurrentStateName(int layer) const;
    bool IsInState(int layer, std::string_view state) const;
    /// Loops counted: 2.25 is a quarter into the third pass.
    float GetCurrentStateNormalizedTime(int layer) const;
    bool IsInTransition(int layer) const;

    float speed() const { return _speed; }
    /// 0 freezes: no time passes, no transitions, no events. Negative counts as 0.
    void SetSpeed(float speed) { _speed = speed; }

    /// AlwaysAnimate (the default) plays every frame wherever the object is. With
    /// CullUpdateTransforms an animator out of the camera's view, or far from it, plays at
    /// a staggered lower rate and, while out of view, writes no pose: its state machine,
    /// transitions and every event still run, only later by a few frames at most. Meant
    /// for rigs that only show, never for parts that carry gameplay colliders.
    AnimatorCullingMode cullingMode() const { return _cullingMode; }
    void SetCullingMode(AnimatorCullingMode mode) { _cullingMode = mode; }

    /// One step of `seconds` of scaled time: transitions, sampling, then events. The
    /// AnimatorSystem calls this; event handlers may change this or any other animator.
    /// Without `writePose` the children keep their pose (nobody sees them).
    void Advance(float seconds, bool writePose = true);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct Playback {
        int state = -1;
        double normalizedTime = 0.0;  // loops counted
        bool fresh = true;            // events at the very start time still fire
    };
    struct LayerRuntime {
        float weight = 1.0f;
        Playback current;
        Playback previous;  // the state fading out; state -1 when no crossfade runs
        float fadeElapsed = 0.0f;
        float fadeDuration = 0.0f;
    };
    struct SlotBinding {
        Ref<Transform> target;
        glm::vec3 restVector{0.0f};
        glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct SlotPose {
        glm::vec3 vector{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct SlotAccumulator {
        glm::vec3 vector{0.0f};
        glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
        float coverage = 0.0f;
    };
    struct BlendPair {
        int clipA = -1;
        float weightA = 0.0f;
        int clipB = -1;
        float weightB = 0.0f;
    };

    /// Advance by `dt` of the animation's own time (speed already applied).
    void AdvanceBy(float dt, bool writePose);
    void ResetToDefaults();
    void Bind();
    int ParameterIndex(std::string_view name, int typeMask, const char* use) const;
    void Warn(std::string_view category, std::string_view name, const std::string& message) const;

    void StepLayer(int layer, float seconds);
    void AdvancePlayback(const AnimatorLayerDef& def, Playback& playback, float seconds, bool fireEvents);
    void GatherEvents(const AnimationClip& clip, bool loop, double fromNormalized, double toNormalized, bool fresh);
    bool TransitionReady(const AnimatorTransition& transition, const AnimatorState& state, double before,
                         double now) const;
    void TakeTransition(LayerRuntime& layer, const AnimatorTransition& transition);
    BlendPair Blend(const AnimatorState& state) const;
    float StateLength(const AnimatorState& state) const;

    void SamplePose();
    void AccumulateState(const AnimatorState& state, const Playback& playback, float weight);
    void AccumulateClip(const AnimationClip& clip, float seconds, float weight);
    void WritePose();
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> _controller;
    float _speed = 1.0f;
    AnimatorCullingMode _cullingMode = AnimatorCullingMode::AlwaysAnimate;
    // Animation time (speed applied) a culled animator has not played yet, and which frames it plays on.
    float _owedSeconds = 0.0f;
    uint32_t _lodPhase = 0;
    int _systemIndex = -1;  // its place in the AnimatorSystem's list while registered
    bool _keepStateOnDisable = false;
    bool _everEnabled = false;
    bool _bound = false;
    bool _registered = false;

    std::vector<float> _floats;    // by parameter index
    std::vector<uint8_t> _flags;   // bools and triggers, by parameter index
    std::vector<LayerRuntime> _layers;
    std::vector<SlotBinding> _bindings;  // by controller slot
    std::vector<SlotPose> _pose;
    std::vector<SlotAccumulator> _accumulators;
    std::vector<const AnimationEvent*> _pendingEvents;
};

}  // namespace engine
