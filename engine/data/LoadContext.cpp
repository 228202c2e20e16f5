/*
 * Collects what goes wrong while one data file is read and holds back the work that needs the
 * finished object tree. Field readers record errors and queue references and checks; ResolveRefs
 * later looks up each queued path among the given roots, calls its assign function, then runs the
 * checks. Asset and template requests go to the library, whose error text is recorded against the
 * field that asked.
 */
#include "engine/data/LoadContext.h"

#include <nlohmann/json.hpp>

#include "engine/data/DataLibrary.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

// Supplies the "found ..." half of TypeError's message. Signed and unsigned integers share one
// wording, while 2.0 is "a number", because the parser stores it as a float.
const char* JsonKind(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "an integer";
        case nlohmann::json::value_t::number_float: return "a number";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::object: return "an object";
        default: return "something else";
    }
}

// Outside a template the first segment picks a root by name and the rest is searched below it:
// "A/B/C" looks for "B/C" under a root "A". If that root lacks the path, the loop goes on to the
// next root named "A". Null when nothing matches.
GameObject* FindByPath(const std::vector<GameObject*>& roots, const std::string& path, bool templateScope) {
    if (templateScope) {
        if (roots.empty()) return nullptr;
        GameObject* root = roots.front();
        if (path.empty() || path == ".") return root;
        std::string_view rest = path;
        // "./A/B" and "A/B" name the same object.
        if (rest.starts_with("./")) rest.remove_prefix(2);
        Transform* t = root->transform().Find(rest);
        return t ? &t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform().Find(std::string_view(path).substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace

bool LoadContext::Error(const std::string& pointer, const std::string& message) {
    _errors.push_back(pointer.empty() ? _file + ": " + message : _file + ": " + pointer + ": " + message);
    return false;
}

bool LoadContext::TypeError(const std::string& pointer, const char* expected, const nlohmann::json& got) {
    return Error(pointer, std::string("expected ") + expected + ", found " + JsonKind(got));
}

// Goes to the log alone, so ok() and errors() are unaffected.
void LoadContext::Warning(const std::string& pointer, const std::string& message) {
    Log::Warning(pointer.empty() ? _file + ": " + message : _file + ": " + pointer + ": " + message);
}

void LoadContext::AddErrors(const std::vector<std::string>& errors) {
    _errors.insert(_errors.end(), errors.begin(), errors.end());
}

void LoadContext::DeferRef(const std::string& pointer, std::string path, RefAssign assign) {
    _refs.push_back({pointer, std::move(path), std::move(assign)});
}

bool LoadContext::ResolveRefs(const std::vector<GameObject*>& roots, bool templateScope) {
    // The queue is emptied before any callback gets this context, so one that defers another
    // reference does not grow the vector being walked.
    std::vector<PendingRef> refs = std::move(_refs);
    _refs.clear();
    bool ok = true;
    for (auto& ref : refs) {
        GameObject* target = FindByPath(roots, ref.path, templateScope);
        if (!target) {
            ok = Error(ref.pointer, "names no object: \"" + ref.path + "\"");
            continue;
        }
        // A failure does not end the loop, so one pass reports every bad reference.
        ok &= ref.assign(*target, *this, ref.pointer);
    }
    std::vector<std::function<void(LoadContext&)>> checks = std::move(_treeChecks);
    _treeChecks.clear();
    // Checks return nothing; a grown error count is what shows that one failed. Errors recorded
    // earlier do not count against them.
    const size_t errorsBefore = _errors.size();
    for (auto& check : checks) check(*this);
    return ok && _errors.size() == errorsBefore;
}

void LoadContext::DeferCheck(std::function<void(LoadContext& ctx)> check) { _treeChecks.push_back(std::move(check)); }

std::shared_ptr<void> LoadContext::LoadAsset(std::type_index type, const std::string& path, const std::string& pointer) {
    if (!_library) {
        Error(pointer, "settings assets need a data folder");
        return nullptr;
    }
    std::string error;
    auto asset = _library->Asset(type, path, error);
    if (!asset) Error(pointer, error);
    return asset;
}

std::shared_ptr<const ObjectTemplate> LoadContext::LoadTemplate(const std::string& path, const std::string& pointer) {
    if (!_library) {
        Error(pointer, "templates need a data folder");
        return nullptr;
    }
    std::string error;
    auto tmpl = _library->Template(path, error);
    if (!tmpl) Error(pointer, error);
    return tmpl;
}

}  // namespace engine
