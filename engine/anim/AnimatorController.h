#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

class LoadContext;

enum class AnimatorParameterType { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    bool defaultBool = false;
};

struct AnimatorCondition {
    enum class Kind { Trigger, BoolEquals, FloatGreater, FloatLess };
    Kind kind = Kind::Trigger;
    std::string parameterName;
    int parameter = -1;
    bool boolValue = true;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    std::string fromName;  // empty: from any state
    std::string toName;
    int from = -1;  // -1: any state
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalized time of the source state
    float durationSeconds = 0.0f;
    float offset = 0.0f;  // normalized time the destination starts at
    bool canTransitionToSelf = false;  // any-state transitions only
};

/// One clip of a 1-D blend, chosen by where the blend parameter sits between thresholds.
struct BlendMotion {
    float threshold = 0.0f;
    std::string clipName;
    int clip = -1;
};

struct AnimatorState {
    std::string name;
    std::string clipName;
    int clip = -1;  // -1 with no blend: an empty state that keys nothing
    std::string blendParameterName;
    int blendParameter = -1;        // a float; >= 0 makes this a 1-D blend
    std::vector<BlendMotion> blend;  // sorted by threshold
    float speed = 1.0f;
    std::string speedParameterName;
    int speedParameter = -1;  // a float that multiplies `speed`
    bool loop = true;
    std::vector<int> transitions;  // indices into the layer's transitions, in data order
};

struct AnimatorLayerDef {
    std::string name;
    float defaultWeight = 1.0f;
    std::string defaultStateName;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<int> anyStateTransitions;
    std::vector<int> slots;  // binding slots keyed by any clip of this layer
};

/// A child path and property that some clip keys; animators bind one transform per slot.
struct AnimationSlot {
    std::string path;  // below the animated object; empty: the object itself
    AnimatedProperty property = AnimatedProperty::Position;
};

/// The state machine an Animator runs: designer data from data/animators/*.json, read
/// once and shared by every animator that names the file.
class AnimatorController {
public:
    /// Reads and validates a controller. Null, with every fault in `ctx`, when it is unusable.
    static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& json, LoadContext& ctx);
    static std::shared_ptr<AnimatorController> ParseText(std::string_view text, LoadContext& ctx);
    /// A file under the data folder, parsed once per process. Null after reporting the
    /// faults into `ctx` (the controller's own faults name the controller file).
    static std::shared_ptr<const AnimatorController> Load(const std::string& path, LoadContext& ctx,
                                                          const std::string& pointer);
    /// Controllers with no layers or parameters, for animators that name none.
    static const std::shared_ptr<const AnimatorController>& Empty();

    const std::string& file() const { return _file; }
    const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
    const std::vector<AnimatorLayerDef>& layers() const { return _layers; }
    const std::vector<AnimationClip>& clips() const { return _clips; }
    const std::vector<AnimationSlot>& slots() const { return _slots; }

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;

    /// Logs a warning the first time `key` is seen for this controller, so a fault that
    /// repeats every frame (or on every zombie of a pool) is reported once.
    void WarnOnce(const std::string& key, std::string_view message) const;

private:
    friend class AnimatorControllerReader;

    std::string _file;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorLayerDef> _layers;
    std::vector<AnimationClip> _clips;
    std::vector<AnimationSlot> _slots;
    mutable std::set<std::string, std::less<>> _warned;
};

}  // namespace engine
