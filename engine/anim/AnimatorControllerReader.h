#pragma once
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimatorController.h"

namespace engine {

class LoadContext;

/// Reads a controller's JSON into its definitions with defaults, then resolves every
/// name (states, clips, parameters) once, reporting "file: /pointer: fault".
class AnimatorControllerReader {
public:
    AnimatorControllerReader(AnimatorController& out, LoadContext& ctx) : _out(out), _ctx(ctx) {}
    /// False after reporting at least one fault.
    bool Read(const nlohmann::json& root);

private:
    bool CheckKeys(const nlohmann::json& j, const std::string& p, std::initializer_list<const char*> allowed);
    bool ReadFloat(const nlohmann::json& obj, const char* key, float& out, const std::string& p);
    bool ReadBool(const nlohmann::json& obj, const char* key, bool& out, const std::string& p);
    bool ReadString(const nlohmann::json& obj, const char* key, std::string& out, const std::string& p,
                    bool required);

    void ReadParameter(const nlohmann::json& j, const std::string& p);
    void ReadLayer(const nlohmann::json& j, const std::string& p);
    void ReadState(const nlohmann::json& j, AnimatorLayerDef& layer, const std::string& p);
    void ReadTransition(const nlohmann::json& j, AnimatorLayerDef& layer, const std::string& p);
    void ReadCondition(const nlohmann::json& j, AnimatorCondition& out, const std::string& p);
    /// A clip named in "clips", or one written inline where a state names it. Returns its
    /// index, or -1 for a clip named by string (resolved later through `name`).
    int ReadClipReference(const nlohmann::json& j, std::string& name, const std::string& inlineName,
                          const std::string& p);
    int ReadClip(const nlohmann::json& j, const std::string& name, const std::string& p);
    void ReadCurve(const nlohmann::json& j, AnimationClip& clip, const std::string& p);
    void ReadEvent(const nlohmann::json& j, AnimationClip& clip, const std::string& p);

    void Resolve();
    int ResolveClip(const std::string& name, int inlineIndex, const std::string& p);
    int ResolveParameter(const std::string& name, AnimatorParameterType type, const std::string& p);

    AnimatorController& _out;
    LoadContext& _ctx;
    std::map<std::pair<std::string, AnimatedProperty>, int> _slotIndex;
    // Pointers of names to resolve once everything is read.
    struct StatePointers {
        std::string clip, blendParameter, speedParameter;
        std::vector<std::string> motions;
    };
    std::vector<std::vector<StatePointers>> _statePointers;       // [layer][state]
    std::vector<std::vector<std::string>> _transitionPointers;     // [layer][transition]
    std::vector<std::string> _layerPointers;
};

}  // namespace engine
