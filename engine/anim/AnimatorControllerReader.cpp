/*
 * Builds an AnimatorController from JSON in two passes. Read walks clips, parameters and layers,
 * storing references as names and noting the JSON pointer of each state, transition and layer in
 * lists that run parallel to the data. If that pass reported nothing, Resolve turns the names into
 * indices and uses those pointers to place its own errors. Faults gather in the load context
 * instead of stopping the read, so one load can report many of them, and the context decides
 * whether the controller is usable. Clips and slots live in tables shared by all layers, and the
 * rest refers to them by index.
 */
#include "engine/anim/AnimatorControllerReader.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/data/LoadContext.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Inclusive limit. ReadClip prints it as an int in its message, so keep it a whole number.
constexpr float kMaxClipSeconds = 3600.0f;
}  // namespace

using nlohmann::json;

namespace {

// Clip names become pointer segments under /clips.
std::string EscapePointer(const std::string& key) {
    // Works character by character, so the "~" of an escape is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// Gives the same words that ReadParameter accepts for "type", so messages match what the designer
// wrote.
const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Reserved word for a transition's "from". ReadState refuses it as a state name, and
// ReadTransition turns it into an empty fromName.
constexpr const char* kAnyState = "any";

}  // namespace

// Reports each unknown key instead of stopping at the first. Apart from Read, callers skip the
// object's contents on false, so faults inside it show up only once its keys are right.
bool AnimatorControllerReader::CheckKeys(const json& j, const std::string& p, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) return _ctx.TypeError(p, "an object", j);
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
        if (known) continue;
        std::string list;
        for (const char* k : allowed) list += (list.empty() ? "" : ", ") + std::string(k);
        ok = _ctx.Error(p + "/" + EscapePointer(it.key()), "unknown field (known: " + list + ")");
    }
    return ok;
}

// A missing key is no error and leaves `out` alone, so whatever the caller put there beforehand is
// the default. A value of the wrong type is reported and leaves it alone as well. ReadBool and
// ReadString treat `out` the same way.
bool AnimatorControllerReader::ReadFloat(const json& obj, const char* key, float& out, const std::string& p) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_number()) return _ctx.TypeError(p + "/" + key, "a number", *it);
    out = it->get<float>();
    return true;
}

bool AnimatorControllerReader::ReadBool(const json& obj, const char* key, bool& out, const std::string& p) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return _ctx.TypeError(p + "/" + key, "a boolean", *it);
    out = it->get<bool>();
    return true;
}

// `required` demands both that the key exists and that its text is not empty. An optional empty
// string passes and then counts as not given: "defaultState": "" selects the first state, just as
// leaving the key out does.
bool AnimatorControllerReader::ReadString(const json& obj, const char* key, std::string& out, const std::string& p,
                                          bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? _ctx.Error(p + "/" + key, "is required") : true;
    if (!it->is_string()) return _ctx.TypeError(p + "/" + key, "a string", *it);
    out = it->get<std::string>();
    if (required && out.empty()) return _ctx.Error(p + "/" + key, "must not be empty");
    return true;
}

bool AnimatorControllerReader::Read(const json& root) {
    // An unknown top-level key is reported but does not end the read, so the known sections are
    // still checked. Only a root that is no object stops here, as there is nothing to look up in
    // it.
    if (!CheckKeys(root, "", {"parameters", "layers", "clips"})) {
        if (!root.is_object()) return false;
    }
    // Named clips go first and take the lowest indices; inline clips found in the layers are
    // appended behind them. With two entries in "clips", the first inline clip gets index 2.
    if (auto it = root.find("clips"); it != root.end()) {
        if (!it->is_object()) {
            _ctx.TypeError("/clips", "an object of clips by name", *it);
        } else {
            for (auto c = it->begin(); c != it->end(); ++c) ReadClip(c.value(), c.key(), "/clips/" + EscapePointer(c.key()));
        }
    }
    if (auto it = root.find("parameters"); it != root.end()) {
        if (!it->is_array()) _ctx.TypeError("/parameters", "an array", *it);
        else
            for (size_t i = 0; i < it->size(); ++i) ReadParameter((*it)[i], "/parameters/" + std::to_string(i));
    }
    auto layers = root.find("layers");
    if (layers == root.end() || !layers->is_array() || layers->empty()) {
        _ctx.Error("/layers", "needs at least one layer");
    } else {
        for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], "/layers/" + std::to_string(i));
    }
    // Linking needs a faultless first pass. A half-read entry may lack its names, and Resolve
    // would then add misleading errors about missing clips, states or parameters.
    if (!_ctx.ok()) return false;
    Resolve();
    return _ctx.ok();
}

void AnimatorControllerReader::ReadParameter(const json& j, const std::string& p) {
    if (!CheckKeys(j, p, {"name", "type", "default"})) return;
    AnimatorParameter param;
    // Preset so that "type" may be left out: such a parameter is a float.
    std::string type = "float";
    ReadString(j, "name", param.name, p, true);
    ReadString(j, "type", type, p, false);
    if (type == "float") param.type = AnimatorParameterType::Float;
    else if (type == "bool") param.type = AnimatorParameterType::Bool;
    else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
    else _ctx.Error(p + "/type", "unknown parameter type \"" + type + "\" (one of: float, bool, trigger)");
    // Has to follow the type checks, because the type decides whether the default must be a number
    // or a boolean.
    if (auto d = j.find("default"); d != j.end()) {
        if (param.type == AnimatorParameterType::Float) ReadFloat(j, "default", param.defaultFloat, p);
        else if (param.type == AnimatorParameterType::Bool) ReadBool(j, "default", param.defaultBool, p);
        else _ctx.Error(p + "/default", "a trigger has no default (it starts unset)");
    }
    // An empty name was already reported by ReadString, so two unnamed parameters do not also
    // count as duplicates.
    for (const auto& other : _out._parameters)
        if (!param.name.empty() && other.name == param.name) _ctx.Error(p + "/name", "a second parameter named \"" + param.name + "\"");
    _out._parameters.push_back(std::move(param));
}

// Builds the layer in a local and appends it to the controller last. Until then `_out._layers`
// holds only the earlier layers, which is what the default weight and the check for duplicate
// names rely on.
void AnimatorControllerReader::ReadLayer(const json& j, const std::string& p) {
    AnimatorLayerDef layer;
    layer.defaultWeight = _out._layers.empty() ? 1.0f : 0.0f;  // extra layers start closed
    // These lists must grow before the states and transitions are read, because ReadState and
    // ReadTransition append to back(), which has to be this layer's entry.
    _statePointers.emplace_back();
    _transitionPointers.emplace_back();
    _layerPointers.push_back(p);
    if (CheckKeys(j, p, {"name", "weight", "defaultState", "states", "transitions"})) {
        ReadString(j, "name", layer.name, p, true);
        ReadFloat(j, "weight", layer.defaultWeight, p);
        if (layer.defaultWeight < 0.0f || layer.defaultWeight > 1.0f) _ctx.Error(p + "/weight", "must be between 0 and 1");
        ReadString(j, "defaultState", layer.defaultStateName, p, false);
        auto states = j.find("states");
        if (states == j.end() || !states->is_array() || states->empty()) {
            _ctx.Error(p + "/states", "needs at least one state");
        } else {
            for (size_t i = 0; i < states->size(); ++i) ReadState((*states)[i], layer, p + "/states/" + std::to_string(i));
        }
        if (auto t = j.find("transitions"); t != j.end()) {
            if (!t->is_array()) _ctx.TypeError(p + "/transitions", "an array", *t);
            else
                for (size_t i = 0; i < t->size(); ++i) ReadTransition((*t)[i], layer, p + "/transitions/" + std::to_string(i));
        }
    }
    for (const auto& other : _out._layers)
        if (!layer.name.empty() && other.name == layer.name) _ctx.Error(p + "/name", "a second layer named \"" + layer.name + "\"");
    // Appended even when faulty, so layer indices keep matching the JSON array and the pointer
    // lists.
    _out._layers.push_back(std::move(layer));
}

void AnimatorControllerReader::ReadState(const json& j, AnimatorLayerDef& layer, const std::string& p) {
    AnimatorState state;
    // Remembers where each reference stood in the JSON, so that Resolve can point at it after the
    // JSON is out of reach.
    StatePointers ptrs;
    if (CheckKeys(j, p, {"name", "clip", "blend", "speed", "speedParameter", "loop"})) {
        ReadString(j, "name", state.name, p, true);
        if (state.name == kAnyState) _ctx.Error(p + "/name", "\"any\" is reserved for transitions from any state");
        for (const auto& other : layer.states)
            if (other.name == state.name) _ctx.Error(p + "/name", "a second state named \"" + state.name + "\" in this layer");
        ReadFloat(j, "speed", state.speed, p);
        ReadString(j, "speedParameter", state.speedParameterName, p, false);
        ReadBool(j, "loop", state.loop, p);
        ptrs.speedParameter = p + "/speedParameter";
        // Inline clips have no name of their own and get one from their place: state "Idle" in
        // layer "Base" gives "Base/Idle", and motion 1 of its blend gives "Base/Idle/1".
        const std::string inlineName = layer.name + "/" + state.name;
        // With neither "clip" nor "blend" the state stays valid: its clip remains -1 and Resolve
        // leaves it so.
        if (auto c = j.find("clip"); c != j.end()) {
            ptrs.clip = p + "/clip";
            state.clip = ReadClipReference(*c, state.clipName, inlineName, ptrs.clip);
        }
        if (auto b = j.find("blend"); b != j.end()) {
            const std::string bp = p + "/blend";
            // Reading goes on after this error so that faults inside the blend are reported in the
            // same run.
            if (j.contains("clip")) _ctx.Error(bp, "a state plays either a clip or a blend, not both");
            if (CheckKeys(*b, bp, {"parameter", "motions"})) {
                ReadString(*b, "parameter", state.blendParameterName, bp, true);
                ptrs.blendParameter = bp + "/parameter";
                auto motions = b->find("motions");
                if (motions == b->end() || !motions->is_array() || motions->empty()) {
                    _ctx.Error(bp + "/motions", "needs at least one motion");
                } else {
                    for (size_t i = 0; i < motions->size(); ++i) {
                        const std::string mp = bp + "/motions/" + std::to_string(i);
                        BlendMotion motion;
                        // Skips the motion and its pointer together. `ptrs.motions` must stay in
                        // step with `state.blend`, since Resolve walks both with one index.
                        if (!CheckKeys((*motions)[i], mp, {"threshold", "clip"})) continue;
                        if (!(*motions)[i].contains("threshold")) _ctx.Error(mp + "/threshold", "is required");
                        ReadFloat((*motions)[i], "threshold", motion.threshold, mp);
                        if (auto c = (*motions)[i].find("clip"); c != (*motions)[i].end())
                            motion.clip = ReadClipReference(*c, motion.clipName, inlineName + "/" + std::to_string(i), mp + "/clip");
                        else
                            _ctx.Error(mp + "/clip", "is required");
                        // Strictly rising: 0, 0.5, 0.5 fails at the third motion. This keeps the
                        // list sorted without a sort and leaves no two motions on the same
                        // threshold.
                        if (!state.blend.empty() && motion.threshold <= state.blend.back().threshold)
                            _ctx.Error(mp + "/threshold", "thresholds must rise from motion to motion");
                        state.blend.push_back(std::move(motion));
                        ptrs.motions.push_back(mp + "/clip");
                    }
                }
            }
        }
    }
    // State and pointers are appended together, faulty or not, so one index fits the JSON array,
    // the layer's states and `_statePointers`.
    layer.states.push_back(std::move(state));
    _statePointers.back().push_back(std::move(ptrs));
}

void AnimatorControllerReader::ReadTransition(const json& j, AnimatorLayerDef& layer, const std::string& p) {
    AnimatorTransition t;
    if (CheckKeys(j, p, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"})) {
        ReadString(j, "from", t.fromName, p, true);
        ReadString(j, "to", t.toName, p, true);
        // From here on an empty fromName means any state. It cannot be mistaken for a blank
        // "from", which the required read above has already reported.
        if (t.fromName == kAnyState) t.fromName.clear();
        // The key's presence switches the exit time on, not its value, so "exitTime": 0 counts as
        // having one.
        t.hasExitTime = j.contains("exitTime");
        ReadFloat(j, "exitTime", t.exitTime, p);
        ReadFloat(j, "duration", t.durationSeconds, p);
        ReadFloat(j, "offset", t.offset, p);
        ReadBool(j, "canTransitionToSelf", t.canTransitionToSelf, p);
        // Exit time has a lower bound only, so 2.5 passes, while offset is held to 0 to 1.
        if (t.exitTime < 0.0f) _ctx.Error(p + "/exitTime", "must not be negative");
        if (t.durationSeconds < 0.0f) _ctx.Error(p + "/duration", "must not be negative");
        if (t.offset < 0.0f || t.offset > 1.0f) _ctx.Error(p + "/offset", "must be between 0 and 1");
        // Relies on "any" having been cleared above: a name still present means one particular
        // source state.
        if (j.contains("canTransitionToSelf") && !t.fromName.empty())
            _ctx.Error(p + "/canTransitionToSelf", "only applies to transitions from any state");
        if (auto c = j.find("conditions"); c != j.end()) {
            if (!c->is_array()) {
                _ctx.TypeError(p + "/conditions", "an array", *c);
            } else {
                // Sized up front so that each condition keeps its JSON index, from which Resolve
                // rebuilds the pointer. An empty array leaves the list empty and counts as no
                // conditions in the check below.
                t.conditions.resize(c->size());
                for (size_t i = 0; i < c->size(); ++i) ReadCondition((*c)[i], t.conditions[i], p + "/conditions/" + std::to_string(i));
            }
        }
        // Without either it would fire every frame.
        if (t.conditions.empty() && !t.hasExitTime) _ctx.Error(p, "a transition needs conditions or an exit time");
    }
    layer.transitions.push_back(std::move(t));
    _transitionPointers.back().push_back(p);
}

void AnimatorControllerReader::ReadCondition(const json& j, AnimatorCondition& out, const std::string& p) {
    if (!CheckKeys(j, p, {"trigger", "bool", "equals", "float", "greater", "less"})) return;
    // Counts how many kinds are named: {} gives 0, and naming both "trigger" and "bool" gives 2.
    // Both are rejected, as the branches below would otherwise pick one without a word.
    const int kinds = int(j.contains("trigger")) + int(j.contains("bool")) + int(j.contains("float"));
    if (kinds != 1) {
        _ctx.Error(p, "a condition names exactly one of \"trigger\", \"bool\" or \"float\"");
        return;
    }
    if (j.contains("trigger")) {
        out.kind = AnimatorCondition::Kind::Trigger;
        ReadString(j, "trigger", out.parameterName, p, true);
    } else if (j.contains("bool")) {
        out.kind = AnimatorCondition::Kind::BoolEquals;
        ReadString(j, "bool", out.parameterName, p, true);
        // "equals" may be left out; boolValue starts as true, so {"bool": "x"} tests for true.
        ReadBool(j, "equals", out.boolValue, p);
    } else {
        ReadString(j, "float", out.parameterName, p, true);
        const bool greater = j.contains("greater"), less = j.contains("less");
        // The two flags are equal when both keys are given or neither is, and both cases are
        // errors.
        if (greater == less) {
            _ctx.Error(p, "a float condition needs exactly one of \"greater\" or \"less\"");
            return;
        }
        out.kind = greater ? AnimatorCondition::Kind::FloatGreater : AnimatorCondition::Kind::FloatLess;
        ReadFloat(j, greater ? "greater" : "less", out.threshold, p);
    }
    if ((j.contains("equals") && out.kind != AnimatorCondition::Kind::BoolEquals) ||
        ((j.contains("greater") || j.contains("less")) && out.kind == AnimatorCondition::Kind::BoolEquals))
        _ctx.Error(p, "comparison does not fit the condition's kind");
}

// Takes either form of a clip reference. A string is only noted in `name` and yields -1, to be
// looked up by ResolveClip later; an object is read on the spot under `inlineName` and yields its
// index in the clip table. That is why a non-negative index means "already linked" during Resolve.
int AnimatorControllerReader::ReadClipReference(const json& j, std::string& name, const std::string& inlineName,
                                                const std::string& p) {
    if (j.is_string()) {
        name = j.get<std::string>();
        return -1;
    }
    if (!j.is_object()) {
        _ctx.TypeError(p, "a clip name or an inline clip", j);
        return -1;
    }
    name = inlineName;
    return ReadClip(j, inlineName, p);
}

// Reads one clip, from "clips" or inline, appends it to the shared table and returns its index
// there.
int AnimatorControllerReader::ReadClip(const json& j, const std::string& name, const std::string& p) {
    AnimationClip clip;
    clip.name = name;
    if (CheckKeys(j, p, {"length", "curves", "events"})) {
        // The length has to come before curves and events, because ReadCurve and ReadEvent check
        // their times against it.
        if (!j.contains("length")) _ctx.Error(p + "/length", "is required");
        ReadFloat(j, "length", clip.lengthSeconds, p);
        // Sampling times run up to the length; a huge one loses every fraction of a second.
        if (!(clip.lengthSeconds > 0.0f && clip.lengthSeconds <= kMaxClipSeconds))
            _ctx.Error(p + "/length", "must be above 0 and at most " + std::to_string(static_cast<int>(kMaxClipSeconds)) + " seconds");
        if (auto c = j.find("curves"); c != j.end()) {
            if (!c->is_array()) _ctx.TypeError(p + "/curves", "an array", *c);
            else
                for (size_t i = 0; i < c->size(); ++i) ReadCurve((*c)[i], clip, p + "/curves/" + std::to_string(i));
        }
        if (auto e = j.find("events"); e != j.end()) {
            if (!e->is_array()) _ctx.TypeError(p + "/events", "an array", *e);
            else
                for (size_t i = 0; i < e->size(); ++i) ReadEvent((*e)[i], clip, p + "/events/" + std::to_string(i));
        }
        // Events may be listed in any order and are sorted here. The sort is stable, so events at
        // the same time keep their data order: 0.5, 0.2, 0.5 becomes 0.2 followed by the first and
        // then the second 0.5.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.timeSeconds < b.timeSeconds; });
    }
    // Appended even after errors, so the returned index is valid in each case.
    _out._clips.push_back(std::move(clip));
    return static_cast<int>(_out._clips.size()) - 1;
}

void AnimatorControllerReader::ReadCurve(const json& j, AnimationClip& clip, const std::string& p) {
    if (!CheckKeys(j, p, {"path", "property", "keys"})) return;
    std::string path, property;
    ReadString(j, "path", path, p, false);
    ReadString(j, "property", property, p, true);
    AnimatedProperty prop;
    if (property == "position") prop = AnimatedProperty::Position;
    else if (property == "rotation") prop = AnimatedProperty::Rotation;
    else if (property == "scale") prop = AnimatedProperty::Scale;
    else {
        // An empty property has already been reported as missing or blank, so only a wrong word
        // gets this message.
        if (!property.empty()) _ctx.Error(p + "/property", "unknown property \"" + property + "\" (one of: position, rotation, scale)");
        return;
    }
    // "." and an empty path both mean the animated object itself. Folding them together here gives
    // them one slot.
    if (path == ".") path.clear();
    // A slot is one pair of path and property, shared by all clips. The table's current size is
    // offered as the new index and taken only if the pair is new: with three slots present, a new
    // pair gets 3, while a known one keeps its old number. The map and `_out._slots` must
    // therefore grow together.
    auto [slotIt, added] = _slotIndex.try_emplace({path, prop}, static_cast<int>(_out._slots.size()));
    if (added) _out._slots.push_back({path, prop});
    AnimationCurve curve;
    curve.slot = slotIt->second;
    // One clip may hold position and rotation of the same path, since those are two slots, but not
    // the same slot twice.
    for (const auto& other : clip.curves)
        if (other.slot == curve.slot) _ctx.Error(p, "this clip already keys " + property + " of \"" + path + "\"");

    auto keys = j.find("keys");
    if (keys == j.end() || !keys->is_array() || keys->empty()) {
        _ctx.Error(p + "/keys", "needs at least one key");
        return;
    }
    for (size_t i = 0; i < keys->size(); ++i) {
        const std::string kp = p + "/keys/" + std::to_string(i);
        const json& key = (*keys)[i];
        if (!CheckKeys(key, kp, {"time", "value"})) continue;
        float time = 0.0f;
        if (!key.contains("time")) _ctx.Error(kp + "/time", "is required");
        ReadFloat(key, "time", time, kp);
        if (time < 0.0f || time > clip.lengthSeconds) _ctx.Error(kp + "/time", "must lie within the clip (0 to its length)");
        // Equal times are allowed; only a step back is an error. Times 0, 1, 1 pass, while 0, 1,
        // 0.5 does not.
        if (!curve.times.empty() && time < curve.times.back()) _ctx.Error(kp + "/time", "keys must be in time order");
        auto v = key.find("value");
        // The order of these tests matters: array and size are checked before the elements are
        // indexed.
        if (v == key.end() || !v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
            !(*v)[2].is_number()) {
            _ctx.Error(kp + "/value", "expected [x, y, z]");
            // Leaving before the first push keeps times and values the same length, with one entry
            // in each per accepted key.
            continue;
        }
        glm::vec3 value((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
        curve.times.push_back(time);
        curve.values.push_back(value);
        // Converted once at load. The list runs parallel to `times` for rotation curves and stays
        // empty for position and scale; `values` keeps the angles as written.
        if (prop == AnimatedProperty::Rotation) curve.rotations.push_back(Transform::EulerToQuat(value));
    }
    clip.curves.push_back(std::move(curve));
}

void AnimatorControllerReader::ReadEvent(const json& j, AnimationClip& clip, const std::string& p) {
    if (!CheckKeys(j, p, {"time", "function", "argument"})) return;
    AnimationEvent event;
    if (!j.contains("time")) _ctx.Error(p + "/time", "is required");
    ReadFloat(j, "time", event.timeSeconds, p);
    // Both ends are allowed, so in a clip of 2 seconds an event may sit at 0 or at 2. The order of
    // events does not matter here, as ReadClip sorts them afterwards.
    if (event.timeSeconds < 0.0f || event.timeSeconds > clip.lengthSeconds)
        _ctx.Error(p + "/time", "must lie within the clip (0 to its length)");
    ReadString(j, "function", event.function, p, true);
    // The JSON type selects the argument's kind. Without "argument" the event keeps the default
    // one.
    if (auto a = j.find("argument"); a != j.end()) {
        if (a->is_number()) {
            event.argument.kind = CallArgument::Kind::Number;
            event.argument.number = a->get<float>();
        } else if (a->is_string()) {
            event.argument.kind = CallArgument::Kind::String;
            event.argument.text = a->get<std::string>();
        } else {
            _ctx.TypeError(p + "/argument", "a number or a string", *a);
        }
    }
    clip.events.push_back(std::move(event));
}

// Inline clips arrive with their index and skip the search. Otherwise the first clip of that name
// wins, and as named clips sit ahead of inline ones, an entry in "clips" takes precedence over an
// inline clip of the same name.
int AnimatorControllerReader::ResolveClip(const std::string& name, int inlineIndex, const std::string& p) {
    if (inlineIndex >= 0) return inlineIndex;
    for (size_t i = 0; i < _out._clips.size(); ++i)
        if (_out._clips[i].name == name) return static_cast<int>(i);
    _ctx.Error(p, "no clip named \"" + name + "\" in \"clips\"");
    return -1;
}

// Finds a parameter and insists on its type, so a condition or blend cannot be linked to the wrong
// kind. An unknown name and a wrong type both give an error and -1.
int AnimatorControllerReader::ResolveParameter(const std::string& name, AnimatorParameterType type, const std::string& p) {
    int index = _out.FindParameter(name);
    if (index < 0) {
        _ctx.Error(p, std::string("no ") + TypeName(type) + " parameter named \"" + name + "\"");
    } else if (_out._parameters[index].type != type) {
        _ctx.Error(p, "parameter \"" + name + "\" is a " + TypeName(_out._parameters[index].type) + ", not a " + TypeName(type));
        index = -1;
    }
    return index;
}

// Second pass, run once all clips, parameters and layers are in place, so the data may name things
// in any order. It writes indices next to the names and collects each layer's slots and the
// transition lists.
void AnimatorControllerReader::Resolve() {
    for (size_t l = 0; l < _out._layers.size(); ++l) {
        AnimatorLayerDef& layer = _out._layers[l];
        const int layerIndex = static_cast<int>(l);
        // One flag per slot of the whole controller. Its size is final by now, because slots are
        // added only while clips are read.
        std::vector<bool> keyed(_out._slots.size(), false);
        auto markClip = [&](int clip) {
            if (clip < 0) return;
            for (const auto& curve : _out._clips[clip].curves) keyed[curve.slot] = true;
        };
        for (size_t s = 0; s < layer.states.size(); ++s) {
            AnimatorState& state = layer.states[s];
            const StatePointers& ptrs = _statePointers[l][s];
            // The test lets through a clip given by name or inline. A state with neither keeps -1
            // without an error.
            if (!state.clipName.empty() || state.clip >= 0) state.clip = ResolveClip(state.clipName, state.clip, ptrs.clip);
            if (!state.blend.empty()) {
                state.blendParameter = ResolveParameter(state.blendParameterName, AnimatorParameterType::Float, ptrs.blendParameter);
                for (size_t m = 0; m < state.blend.size(); ++m)
                    state.blend[m].clip = ResolveClip(state.blend[m].clipName, state.blend[m].clip, ptrs.motions[m]);
            }
            if (!state.speedParameterName.empty())
                state.speedParameter = ResolveParameter(state.speedParameterName, AnimatorParameterType::Float, ptrs.speedParameter);
            // Must follow the lines above, since markClip needs linked indices; it ignores -1.
            markClip(state.clip);
            for (const auto& motion : state.blend) markClip(motion.clip);
        }
        // Going through the flags yields each slot once and in rising order, however many clips
        // key it. If the layer's clips key slots 4, 1 and 4, the list becomes 1, 4.
        for (size_t i = 0; i < keyed.size(); ++i)
            if (keyed[i]) layer.slots.push_back(static_cast<int>(i));

        // Without a name the layer starts in its first state, which exists because ReadLayer
        // demands at least one.
        if (layer.defaultStateName.empty()) {
            layer.defaultState = 0;
        } else if ((layer.defaultState = _out.FindState(layerIndex, layer.defaultStateName)) < 0) {
            _ctx.Error(_layerPointers[l] + "/defaultState", "no state named \"" + layer.defaultStateName + "\" in layer \"" + layer.name + "\"");
        }

        for (size_t t = 0; t < layer.transitions.size(); ++t) {
            AnimatorTransition& tr = layer.transitions[t];
            const std::string& p = _transitionPointers[l][t];
            // For any-state transitions the empty name ends the test early and `from` stays -1.
            if (!tr.fromName.empty() && (tr.from = _out.FindState(layerIndex, tr.fromName)) < 0)
                _ctx.Error(p + "/from", "no state named \"" + tr.fromName + "\" in layer \"" + layer.name + "\"");
            if ((tr.to = _out.FindState(layerIndex, tr.toName)) < 0)
                _ctx.Error(p + "/to", "no state named \"" + tr.toName + "\" in layer \"" + layer.name + "\"");
            for (size_t c = 0; c < tr.conditions.size(); ++c) {
                AnimatorCondition& cond = tr.conditions[c];
                // The condition's kind fixes the parameter type it needs; both float comparisons
                // end up in the last branch.
                AnimatorParameterType type = cond.kind == AnimatorCondition::Kind::Trigger     ? AnimatorParameterType::Trigger
                                             : cond.kind == AnimatorCondition::Kind::BoolEquals ? AnimatorParameterType::Bool
                                                                                                : AnimatorParameterType::Float;
                // Repeats the JSON key that held the name, so the error points at the exact field,
                // such as /layers/0/transitions/2/conditions/1/bool.
                const char* key = type == AnimatorParameterType::Trigger ? "trigger" : type == AnimatorParameterType::Bool ? "bool" : "float";
                cond.parameter = ResolveParameter(cond.parameterName, type, p + "/conditions/" + std::to_string(c) + "/" + key);
            }
            // Sorts by the name and not by `from`, because -1 there can also mean an unknown
            // state, which must not pass for "any". Indices are added in rising order, so each
            // list keeps the data order.
            if (tr.fromName.empty()) layer.anyStateTransitions.push_back(static_cast<int>(t));
            else if (tr.from >= 0) layer.states[tr.from].transitions.push_back(static_cast<int>(t));
        }
    }
}

}  // namespace engine
