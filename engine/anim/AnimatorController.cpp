/*
 * Turns controller JSON into a shared object and looks names up in it. Load works out the full
 * path, returns the cached copy if there is one, and otherwise reads the file and passes its text
 * through ParseText and Parse, where an AnimatorControllerReader fills the private fields. The
 * Find methods turn names into indices, with -1 for no match; the reader calls two of them while
 * it is still linking names.
 */
#include "engine/anim/AnimatorController.h"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorControllerReader.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/JsonReader.h"
#include "engine/data/LoadContext.h"
#include "engine/platform/Log.h"

namespace engine {

std::shared_ptr<AnimatorController> AnimatorController::Parse(const nlohmann::json& json, LoadContext& ctx) {
    auto controller = std::make_shared<AnimatorController>();
    controller->_file = ctx.file();
    // The reader writes straight into the controller, so a failed read leaves it half filled;
    // returning null drops it.
    AnimatorControllerReader reader(*controller, ctx);
    if (!reader.Read(json)) return nullptr;
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::ParseText(std::string_view text, LoadContext& ctx) {
    nlohmann::json json;
    std::string error;
    if (!JsonReader::Parse(text, json, error)) {
        ctx.Error("", "is not valid JSON (" + error + ")");
        return nullptr;
    }
    return Parse(json, ctx);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, LoadContext& ctx,
                                                                   const std::string& pointer) {
    DataLibrary* library = ctx.library() ? ctx.library() : DataLibrary::TryInstance();
    if (!library) {
        ctx.Error(pointer, "animator controllers need a data folder");
        return nullptr;
    }
    std::string error;
    const std::string full = library->FullPath(path, error);
    if (full.empty()) {
        ctx.Error(pointer, error);
        return nullptr;
    }
    // Keyed by full path: one copy per file for the whole run, whatever world asks.
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    if (auto it = cache.find(full); it != cache.end()) return it->second;

    std::ifstream in(full, std::ios::binary);
    if (!in) {
        ctx.Error(pointer, "animator controller \"" + path + "\" cannot be read");
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    // A context of its own, because pointers such as /layers/0 refer to the controller file and
    // not to the document that asked for it.
    LoadContext own(path, library);
    auto controller = ParseText(text.str(), own);
    if (!controller) {
        ctx.AddErrors(own.errors());
        ctx.Error(pointer, "animator controller \"" + path + "\" has faults (listed above)");
        return nullptr;
    }
    // Reached only after a successful parse: a faulty file is read and reported again on the next
    // request.
    cache.emplace(full, controller);
    return controller;
}

const std::shared_ptr<const AnimatorController>& AnimatorController::Empty() {
    // Built by hand, since the reader rejects a controller without layers.
    static const std::shared_ptr<const AnimatorController> empty = [] {
        auto c = std::make_shared<AnimatorController>();
        c->_file = "(no controller)";
        return c;
    }();
    return empty;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(std::string_view name) const {
    for (size_t i = 0; i < _layers.size(); ++i)
        if (_layers[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, std::string_view name) const {
    // Lets a caller pass the -1 of a failed FindLayer straight in.
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) return -1;
    const auto& states = _layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimatorController::WarnOnce(const std::string& key, std::string_view message) const {
    // The set is mutable because animators hold the controller as const. They share it too, so a
    // key logged for one silences it for the others.
    if (!_warned.insert(key).second) return;
    Log::Warning(message);
}

}  // namespace engine
