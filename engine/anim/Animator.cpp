/*
 * Plays a controller's state machines on an object and its children. A frame step moves each
 * layer's playback forward, queues the events it passes, takes at most one transition per layer,
 * mixes the layers into one pose per slot, writes changed values to the transforms and calls the
 * queued events last. The controller is shared and read-only; the running state lives here in
 * arrays parallel to its parameters, layers and slots. SetController therefore resets parameters
 * and layers at once, while slot targets are looked up on the next step.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// A frame that jumps over more loops than this (absurd speeds) fires each event at
// most this many times rather than stalling the frame.
constexpr int kMaxPassesPerFrame = 64;

// The name getters return references, so their empty result needs storage that outlives the call.
const std::string kNoName;

}  // namespace

// Starting from the empty controller keeps _controller non-null, which the other methods rely on
// when they dereference it unchecked. _layers stays empty until the first reset, so layerCount()
// is 0 before that.
Animator::Animator() : _controller(AnimatorController::Empty()) {}

void Animator::Describe(SchemaBuilder<Animator> schema) {
    schema
        .Custom("controller",
                [](Animator& animator, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
                    // An explicit null in the data is valid and means no controller.
                    if (j.is_null()) {
                        animator.SetController(nullptr);
                        return true;
                    }
                    if (!j.is_string()) return ctx.TypeError(p, "an animator controller path", j);
                    // A faulty controller fails the load of the scene that names it.
                    auto controller = AnimatorController::Load(j.get<std::string>(), ctx, p);
                    if (!controller) return false;
                    animator.SetController(std::move(controller));
                    return true;
                })
        .Field("speed", &Animator::_speed)
        .Field("keepStateOnDisable", &Animator::_keepStateOnDisable)
        .Field("cullingMode", &Animator::_cullingMode)
        .Check([](const Animator& animator, LoadContext& ctx, const std::string& p) {
            // Applies to described data only; SetSpeed stores any value, and Advance clamps it.
            if (animator._speed < 0.0f) ctx.Error(p + "/speed", "must not be negative");
        });
}

// Covers destruction without a preceding OnDisable, which would have cleared _registered.
Animator::~Animator() {
    if (_registered)
        if (auto* system = AnimatorSystem::TryInstance()) system->Unregister(*this);
}

// Queued events are raw pointers into the old controller, so they must go with it; ResetToDefaults
// drops them. Clearing _bound makes the next step look up the children again and take their
// transforms at that moment as the new rest pose.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = controller ? std::move(controller) : AnimatorController::Empty();
    _bound = false;
    _bindings.clear();
    ResetToDefaults();
}

void Animator::OnEnable() {
    // The first enabling resets even with _keepStateOnDisable, so parameters set before it are
    // lost.
    if (!_everEnabled || !_keepStateOnDisable) ResetToDefaults();
    // Time owed from before the object was disabled must not be played in one jump now.
    _owedSeconds = 0.0f;
    _everEnabled = true;
    if (auto* system = AnimatorSystem::TryInstance()) {
        system->Register(*this);
        _registered = true;
    }
}

void Animator::OnDisable() {
    if (!_registered) return;
    if (auto* system = AnimatorSystem::TryInstance()) system->Unregister(*this);
    _registered = false;
}

// Leaves the bindings alone: the rest pose taken by Bind survives a reset. Each layer's
// defaultState must be a valid index, because stepping and sampling index the layer's states with
// it unchecked.
void Animator::ResetToDefaults() {
    const auto& params = _controller->parameters();
    // Both arrays cover all parameters, whatever their type, so one parameter index works in
    // either without a mapping.
    _floats.assign(params.size(), 0.0f);
    _flags.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        _floats[i] = params[i].defaultFloat;
        // Only bools take a default here; triggers start unset.
        _flags[i] = params[i].type == AnimatorParameterType::Bool && params[i].defaultBool;
    }
    const auto& layers = _controller->layers();
    _layers.assign(layers.size(), LayerRuntime{});
    for (size_t i = 0; i < layers.size(); ++i) {
        _layers[i].weight = layers[i].defaultWeight;
        _layers[i].current.state = layers[i].defaultState;
    }
    _pendingEvents.clear();
}

// Runs lazily from AdvanceBy, before anything reads _pose or _accumulators. The transforms found
// now supply the rest pose, which shows through wherever the layers do not fully cover a slot.
void Animator::Bind() {
    const auto& slots = _controller->slots();
    _bindings.assign(slots.size(), SlotBinding{});
    _pose.assign(slots.size(), SlotPose{});
    _accumulators.assign(slots.size(), SlotAccumulator{});
    for (size_t i = 0; i < slots.size(); ++i) {
        // An empty path keys the animator's own object.
        Transform* target = slots[i].path.empty() ? &transform() : transform().Find(slots[i].path);
        if (!target) {
            Warn("path", slots[i].path,
                 "\"" + slots[i].path + "\" is keyed by the controller but is not below this object; it stays unanimated");
            continue;
        }
        _bindings[i].target = target;
        // A rotation slot also gets the position here, but its vector is never written back.
        _bindings[i].restVector = slots[i].property == AnimatedProperty::Scale ? target->localScale() : target->localPosition();
        _bindings[i].restRotation = target->localRotation();
    }
    _bound = true;
}

void Animator::Warn(std::string_view category, std::string_view name, const std::string& message) const {
    // The key leaves out the object's name, so animators sharing a controller also share the key,
    // for instance "parameter:Jump".
    std::string key(category);
    key += ':';
    key += name;
    _controller->WarnOnce(key, "animator on '" + gameObject().name() + "' (" + _controller->file() + "): " + message);
}

// ---- parameters ----

int Animator::ParameterIndex(std::string_view name, int typeMask, const char* use) const {
    // The lookup must succeed before the type test, which indexes the parameter list. On either
    // failure the caller gets -1 and must not touch the value arrays.
    int index = _controller->FindParameter(name);
    if (index < 0) {
        Warn("parameter", name, "no parameter named \"" + std::string(name) + "\"");
        return -1;
    }
    if (!(typeMask & (1 << static_cast<int>(_controller->parameters()[index].type)))) {
        Warn("parameter", name, "parameter \"" + std::string(name) + "\" is not " + use);
        return -1;
    }
    return index;
}

namespace {
// One bit per parameter type, so a caller can accept several: kBool | kTrigger admits both.
constexpr int kFloat = 1 << static_cast<int>(AnimatorParameterType::Float);
constexpr int kBool = 1 << static_cast<int>(AnimatorParameterType::Bool);
constexpr int kTrigger = 1 << static_cast<int>(AnimatorParameterType::Trigger);
}  // namespace

void Animator::SetTrigger(std::string_view name) {
    int i = ParameterIndex(name, kTrigger, "a trigger");
    // A flag, not a counter: setting a trigger twice before a transition uses it still allows only
    // one transition.
    if (i >= 0) _flags[i] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
    int i = ParameterIndex(name, kTrigger, "a trigger");
    if (i >= 0) _flags[i] = 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    int i = ParameterIndex(name, kFloat, "a float");
    if (i >= 0) _floats[i] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, kFloat, "a float");
    return i >= 0 ? _floats[i] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = ParameterIndex(name, kBool, "a bool");
    if (i >= 0) _flags[i] = value;
}

// Reads triggers too: whether one is still waiting for its transition.
bool Animator::GetBool(std::string_view name) const {
    int i = ParameterIndex(name, kBool | kTrigger, "a bool or trigger");
    return i >= 0 && _flags[i];
}

// ---- layers and states ----

int Animator::layerCount() const { return static_cast<int>(_layers.size()); }

const std::string& Animator::GetLayerName(int layer) const {
    return layer >= 0 && layer < layerCount() ? _controller->layers()[layer].name : kNoName;
}

int Animator::GetLayerIndex(std::string_view name) const { return _controller->FindLayer(name); }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? _layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Unlike the getters, which quietly return a neutral value, a write to a layer that does not
    // exist is reported.
    if (layer < 0 || layer >= layerCount()) {
        Warn("layer", std::to_string(layer), "no layer " + std::to_string(layer) + " to weigh");
        return;
    }
    _layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int l = -1, s = -1;
    if (layer < 0) {
        // Stops at the first layer that has the state, leaving l and s as a matching pair. If no
        // layer has it, s stays negative and l is not used.
        for (l = 0; l < layerCount(); ++l)
            if ((s = _controller->FindState(l, state)) >= 0) break;
    } else if (layer < layerCount()) {
        l = layer;
        s = _controller->FindState(l, state);
    }
    if (s < 0) {
        Warn("state", state, "cannot play \"" + std::string(state) + "\": no such state" +
                                 (layer >= 0 ? " on layer " + std::to_string(layer) : std::string()));
        return false;
    }
    // If the state is already current, a crossfade into it keeps running. Otherwise the switch is
    // immediate and ends any fade. Parameters and pending triggers are left as they are.
    LayerRuntime& L = _layers[l];
    if (L.current.state != s) {
        if (L.previous.state == s) {
            L.current = L.previous;  // fading out: take it back where it is
        } else {
            L.current = Playback{s, 0.0, true};
        }
        L.previous.state = -1;
    }
    if (normalizedTime >= 0.0f) {
        L.current.normalizedTime = normalizedTime;
        // An explicit start time counts as a new entry, so an event keyed exactly there fires.
        L.current.fresh = true;
    }
    return true;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return kNoName;
    return _controller->layers()[layer].states[_layers[layer].current.state].name;
}

bool Animator::IsInState(int layer, std::string_view state) const {
    return layer >= 0 && layer < layerCount() && GetCurrentStateName(layer) == state;
}

float Animator::GetCurrentStateNormalizedTime(int layer) const {
    // Time is kept as a double because it counts loops without wrapping. The float result gets
    // coarser as it grows; from 2^23 loops on it has no fraction left.
    return layer >= 0 && layer < layerCount() ? static_cast<float>(_layers[layer].current.normalizedTime) : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && _layers[layer].previous.state >= 0;
}

// ---- the frame step ----

void Animator::Advance(float seconds, bool writePose) { AdvanceBy(seconds * std::max(_speed, 0.0f), writePose); }

// Events go last because a handler may replace the controller or the layers, which would
// invalidate the references used while stepping and sampling. A step of zero time still samples
// and writes, so a weight changed while frozen shows up.
void Animator::AdvanceBy(float dt, bool writePose) {
    if (!_bound) Bind();
    if (dt > 0.0f)
        for (int l = 0; l < layerCount(); ++l) StepLayer(l, dt);
    if (writePose) {
        SamplePose();
        WritePose();
    }
    if (!_pendingEvents.empty()) DispatchEvents();
}

// Layers step in index order and share the flags, so a trigger used by a lower layer is already
// cleared when a higher one looks for it.
void Animator::StepLayer(int layer, float seconds) {
    LayerRuntime& L = _layers[layer];
    const AnimatorLayerDef& def = _controller->layers()[layer];
    const bool fires = L.weight > 0.0f;
    // The outgoing state keeps playing and firing events during the fade. When the fade ends in
    // this step, the layer may take its next transition in the same step.
    if (L.previous.state >= 0) {
        AdvancePlayback(def, L.previous, seconds, fires);
        L.fadeElapsed += seconds;
        if (L.fadeElapsed >= L.fadeDuration) L.previous.state = -1;
    }
    // TransitionReady needs the time on both sides of the advance to tell whether an exit time was
    // passed.
    const double before = L.current.normalizedTime;
    AdvancePlayback(def, L.current, seconds, fires);
    if (L.previous.state >= 0) return;  // a crossfade runs to its end before the next transition

    const AnimatorState& state = def.states[L.current.state];
    const double now = L.current.normalizedTime;
    // Any-state transitions come before the state's own, and within each list the first ready one
    // wins.
    for (int t : def.anyStateTransitions) {
        const AnimatorTransition& tr = def.transitions[t];
        if (tr.to == L.current.state && !tr.canTransitionToSelf) continue;
        if (TransitionReady(tr, state, before, now)) return TakeTransition(L, tr);
    }
    for (int t : state.transitions) {
        const AnimatorTransition& tr = def.transitions[t];
        if (TransitionReady(tr, state, before, now)) return TakeTransition(L, tr);
    }
}

void Animator::AdvancePlayback(const AnimatorLayerDef& def, Playback& playback, float seconds, bool fireEvents) {
    const AnimatorState& state = def.states[playback.state];
    float speed = state.speed;
    if (state.speedParameter >= 0) speed *= _floats[state.speedParameter];
    // Written as a negation so that NaN is held too. The early return leaves fresh set, so an
    // event at the start time still fires once playback moves.
    if (!(speed > 0.0f)) return;  // no reverse playback: a negative speed holds the pose
    const double from = playback.normalizedTime;
    // Time is measured in passes: 0.5 s at speed 2 in a 4 s state adds 0.25. It is not clamped at
    // 1, even for states that do not loop.
    const double to = from + static_cast<double>(seconds) * speed / StateLength(state);
    if (!std::isfinite(to)) return;  // an infinite speed has no pose to show: hold
    if (fireEvents) {
        int clip = state.clip;
        if (!state.blend.empty()) {
            // A blend fires the events of its leading clip only, so a walk/idle pair
            // does not report each footstep twice.
            BlendPair pair = Blend(state);
            clip = pair.weightB > pair.weightA ? pair.clipB : pair.clipA;
        }
        if (clip >= 0) GatherEvents(_controller->clips()[clip], state.loop, from, to, playback.fresh);
    }
    playback.normalizedTime = to;
    playback.fresh = false;
}

void Animator::GatherEvents(const AnimationClip& clip, bool loop, double fromNormalized, double toNormalized, bool fresh) {
    if (clip.events.empty()) return;
    const double length = clip.lengthSeconds;
    auto passes = [&](double a, double b, double passStart) {
        for (const AnimationEvent& e : clip.events) {
            // The interval is open at the start and closed at the end, so an event on a frame
            // boundary fires once, not in both frames. A fresh playback also includes its start.
            const double t = passStart + e.timeSeconds;
            if ((t > a || (fresh && t >= a)) && t <= b) _pendingEvents.push_back(&e);
        }
    };
    if (!loop) {
        // Past the end both bounds clamp to the clip length, so a finished clip fires nothing more
        // unless it was started there afresh.
        const double a = std::min(fromNormalized, 1.0) * length, b = std::min(toNormalized, 1.0) * length;
        if (b > a || fresh) passes(a, b, 0.0);
        return;
    }
    // Each pass shifts the event times by whole clip lengths. With a 2 s clip going from 0.9 to
    // 1.2, the window is 1.8 to 2.4 s; an event at 0.3 s is missed in pass 0 but fires in pass 1,
    // at 2.3 s.
    double a = fromNormalized * length;
    const double b = toNormalized * length;
    double firstPass = std::floor(fromNormalized);
    const double lastPass = std::floor(toNormalized);
    if (lastPass - firstPass >= kMaxPassesPerFrame) {
        firstPass = lastPass - (kMaxPassesPerFrame - 1);
        a = std::max(a, firstPass * length);
    }
    // Counted, not stepped by k += 1: past 2^53 loops adding one changes nothing.
    const int count = static_cast<int>(lastPass - firstPass) + 1;
    for (int n = 0; n < count; ++n) passes(a, b, (firstPass + n) * length);
}

// Only reads the flags. Triggers are cleared when a transition is taken, so a transition that
// fails on another condition does not use them up. With neither exit time nor conditions it is
// ready at once.
bool Animator::TransitionReady(const AnimatorTransition& tr, const AnimatorState& state, double before, double now) const {
    if (tr.hasExitTime) {
        if (state.loop && tr.exitTime < 1.0f) {
            // Below one pass the exit time comes round every loop: it is met on the
            // frame playback passes it.
            const double e = tr.exitTime;
            // With exit time 0.75, going from 1.7 to 1.8 gives floors 0 and 1, so it is met. If a
            // condition fails on that frame, the transition waits for the next pass.
            if (!(std::floor(before - e) < std::floor(now - e))) return false;
        } else if (now < tr.exitTime) {
            return false;
        }
    }
    for (const AnimatorCondition& c : tr.conditions) {
        switch (c.kind) {
            case AnimatorCondition::Kind::Trigger:
            case AnimatorCondition::Kind::BoolEquals:
                // A trigger must be set; a bool must equal the value the condition asks for.
                if (static_cast<bool>(_flags[c.parameter]) != (c.kind == AnimatorCondition::Kind::Trigger || c.boolValue))
                    return false;
                break;
            case AnimatorCondition::Kind::FloatGreater:
                if (!(_floats[c.parameter] > c.threshold)) return false;
                break;
            case AnimatorCondition::Kind::FloatLess:
                if (!(_floats[c.parameter] < c.threshold)) return false;
                break;
        }
    }
    return true;
}

void Animator::TakeTransition(LayerRuntime& layer, const AnimatorTransition& tr) {
    for (const AnimatorCondition& c : tr.conditions)
        if (c.kind == AnimatorCondition::Kind::Trigger) _flags[c.parameter] = 0;
    // Only a positive duration starts a fade, which is what lets SamplePose divide by
    // fadeDuration. StepLayer calls this with no fade running, so no outgoing state is
    // overwritten.
    if (tr.durationSeconds > 0.0f) {
        layer.previous = layer.current;
        layer.fadeElapsed = 0.0f;
        layer.fadeDuration = tr.durationSeconds;
    } else {
        layer.previous.state = -1;
    }
    // The new state starts exactly at its offset; time played beyond the exit point is not carried
    // over.
    layer.current = Playback{tr.to, tr.offset, true};
}

// Needs at least one motion, with thresholds in ascending order. Outside their range the end
// motion plays alone, marked by clipB = -1.
Animator::BlendPair Animator::Blend(const AnimatorState& state) const {
    const auto& motions = state.blend;
    const float v = _floats[state.blendParameter];
    if (v <= motions.front().threshold) return {motions.front().clip, 1.0f, -1, 0.0f};
    if (v >= motions.back().threshold) return {motions.back().clip, 1.0f, -1, 0.0f};
    size_t i = 1;
    while (v >= motions[i].threshold) ++i;
    // With thresholds 0, 2 and 6 and a value of 3, i is 2 and w is 0.25, giving weights 0.75 and
    // 0.25. The loop stops strictly above the value, so the divisor is positive even if
    // neighbouring thresholds are equal.
    const float w = (v - motions[i - 1].threshold) / (motions[i].threshold - motions[i - 1].threshold);
    return {motions[i - 1].clip, 1.0f - w, motions[i].clip, w};
}

float Animator::StateLength(const AnimatorState& state) const {
    const auto& clips = _controller->clips();
    if (!state.blend.empty()) {
        // Blended clips share one cycle whose length follows the mix.
        BlendPair p = Blend(state);
        // Clips of 1 s and 2 s at weights 0.75 and 0.25 give a cycle of 1.25 s.
        float length = clips[p.clipA].lengthSeconds * p.weightA;
        if (p.clipB >= 0) length += clips[p.clipB].lengthSeconds * p.weightB;
        return length;
    }
    // A state without a clip gets a length of 1 s, so its time still runs and exit times still
    // work.
    return state.clip >= 0 ? clips[state.clip].lengthSeconds : 1.0f;
}

// ---- sampling ----

void Animator::SamplePose() {
    // Every frame starts from the rest pose, not from last frame's result; otherwise partly
    // weighted layers would pile up on themselves.
    for (size_t s = 0; s < _pose.size(); ++s) {
        _pose[s].vector = _bindings[s].restVector;
        _pose[s].rotation = _bindings[s].restRotation;
    }
    const auto& slots = _controller->slots();
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRuntime& L = _layers[l];
        if (!(L.weight > 0.0f)) continue;
        const AnimatorLayerDef& def = _controller->layers()[l];
        // Clears just the slots this layer lists, so def.slots must include every slot its clips
        // key. An unlisted one would collect stale sums.
        for (int s : def.slots) _accumulators[s] = SlotAccumulator{};
        float fade = 1.0f;
        if (L.previous.state >= 0) {
            // After 0.1 s of a 0.25 s fade this is 0.4: the current state counts 0.4 and the
            // previous one 0.6.
            fade = std::clamp(L.fadeElapsed / L.fadeDuration, 0.0f, 1.0f);
            AccumulateState(def.states[L.previous.state], L.previous, 1.0f - fade);
        }
        AccumulateState(def.states[L.current.state], L.current, fade);
        // A layer overrides what lies below it by its weight, for what it keys.
        for (int s : def.slots) {
            const SlotAccumulator& acc = _accumulators[s];
            if (acc.coverage <= 0.0f) continue;
            SlotPose& pose = _pose[s];
            // The share no clip keyed comes from the layers below. If only the incoming state keys
            // a slot at fade 0.4, the other 0.6 is the lower pose.
            const float rest = 1.0f - std::min(acc.coverage, 1.0f);
            if (slots[s].property == AnimatedProperty::Rotation) {
                // The weighted sum of quaternions is not of unit length, so it is normalized
                // before use.
                glm::quat own = glm::normalize(acc.rotation + rest * pose.rotation);
                pose.rotation = L.weight >= 1.0f ? own : glm::slerp(pose.rotation, own, L.weight);
            } else {
                glm::vec3 own = acc.vector + rest * pose.vector;
                pose.vector = glm::mix(pose.vector, own, L.weight);
            }
        }
    }
}

void Animator::AccumulateState(const AnimatorState& state, const Playback& playback, float weight) {
    if (!(weight > 0.0f)) return;
    const double n = playback.normalizedTime;
    // A loop at 2.25 samples at phase 0.25; a state that does not loop holds its last pose from 1
    // on.
    const float phase = static_cast<float>(state.loop ? n - std::floor(n) : std::clamp(n, 0.0, 1.0));
    const auto& clips = _controller->clips();
    if (!state.blend.empty()) {
        BlendPair p = Blend(state);
        // Both clips use the same phase scaled to their own length, which keeps them in step:
        // phase 0.5 samples a 1 s clip at 0.5 s and a 2 s clip at 1 s.
        AccumulateClip(clips[p.clipA], phase * clips[p.clipA].lengthSeconds, weight * p.weightA);
        if (p.clipB >= 0) AccumulateClip(clips[p.clipB], phase * clips[p.clipB].lengthSeconds, weight * p.weightB);
    } else if (state.clip >= 0) {
        AccumulateClip(clips[state.clip], phase * clips[state.clip].lengthSeconds, weight);
    }
}

void Animator::AccumulateClip(const AnimationClip& clip, float seconds, float weight) {
    if (!(weight > 0.0f)) return;
    const auto& slots = _controller->slots();
    for (const AnimationCurve& curve : clip.curves) {
        SlotAccumulator& acc = _accumulators[curve.slot];
        if (slots[curve.slot].property == AnimatedProperty::Rotation) {
            glm::quat q = curve.SampleRotation(seconds);
            if (glm::dot(q, _pose[curve.slot].rotation) < 0.0f) q = -q;  // same hemisphere as below, or the mix flips
            acc.rotation += weight * q;
        } else {
            acc.vector += weight * curve.SampleVector(seconds);
        }
        // Coverage sums the weights that reached this slot, which SamplePose uses to find the
        // missing share.
        acc.coverage += weight;
    }
}

void Animator::WritePose() {
    const auto& slots = _controller->slots();
    for (size_t s = 0; s < _pose.size(); ++s) {
        Transform* target = _bindings[s].target.Get();
        // Slots whose path Bind could not resolve are sampled like the others but have nowhere to
        // go.
        if (!target) continue;
        // Unchanged values are not written, so a still pose does not keep moving colliders.
        switch (slots[s].property) {
            case AnimatedProperty::Position:
                if (target->localPosition() != _pose[s].vector) target->SetLocalPosition(_pose[s].vector);
                break;
            case AnimatedProperty::Scale:
                if (target->localScale() != _pose[s].vector) target->SetLocalScale(_pose[s].vector);
                break;
            case AnimatedProperty::Rotation: {
                // Normalized before the comparison, so the test uses the very value that would be
                // written.
                const glm::quat q = glm::normalize(_pose[s].rotation);
                if (target->localRotation() != q) target->SetLocalRotation(q);
                break;
            }
        }
    }
}

void Animator::DispatchEvents() {
    // Handlers may replace the controller (and its events) or disable this animator.
    std::shared_ptr<const AnimatorController> keep = _controller;
    std::vector<const AnimationEvent*> events;
    // Handlers may step this animator or change its controller, and both touch _pendingEvents; the
    // loop runs over a local list they cannot alter.
    events.swap(_pendingEvents);
    for (const AnimationEvent* e : events) {
        // Checked before each event, as the previous handler may have disabled the animator; the
        // remaining events are then dropped.
        if (!isActiveAndEnabled()) break;
        if (!gameObject().functions().Call(e->function, e->argument))
            Warn("event", e->function, "animation event calls \"" + e->function + "\", which nothing on this object offers");
    }
    events.clear();
    // Swaps back only when the member is empty, so events queued by a handler are not lost.
    if (_pendingEvents.empty()) _pendingEvents.swap(events);  // keep the capacity for the next frame
}

}  // namespace engine
