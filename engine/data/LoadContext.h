#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class DataLibrary;
class GameObject;
class ObjectTemplate;

/// The state of reading one data file: where errors go, references to wire up once the
/// whole tree exists, and the library that loads assets and templates it names.
class LoadContext {
public:
    LoadContext(std::string file, DataLibrary* library) : _file(std::move(file)), _library(library) {}

    const std::string& file() const { return _file; }
    DataLibrary* library() const { return _library; }

    /// Records "file: pointer: message". Always returns false, so readers can `return ctx.Error(...)`.
    bool Error(const std::string& pointer, const std::string& message);
    bool TypeError(const std::string& pointer, const char* expected, const nlohmann::json& got);
    void Warning(const std::string& pointer, const std::string& message);
    const std::vector<std::string>& errors() const { return _errors; }
    bool ok() const { return _errors.empty(); }
    void AddErrors(const std::vector<std::string>& errors);

    /// Called with the object a path names once the tree is built; returns false after
    /// reporting an error (the object lacks the wanted component, say).
    using RefAssign = std::function<bool(GameObject& target, LoadContext& ctx, const std::string& pointer)>;
    void DeferRef(const std::string& pointer, std::string path, RefAssign assign);
    /// Wires every deferred reference against `roots`; a path names a root by its first
    /// segment (in a template, "." is its root and "A/B" a path below it).
    bool ResolveRefs(const std::vector<GameObject*>& roots, bool templateScope);
    /// Runs `check` once the tree is built and its references are wired (at the end of
    /// ResolveRefs), for a component's check that looks past its own object: a zone that
    /// must lie below it, say. A tree that fails to build never runs it.
    void DeferCheck(std::function<void(LoadContext& ctx)> check);

    std::shared_ptr<void> LoadAsset(std::type_index type, const std::string& path, const std::string& pointer);
    std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path, const std::string& pointer);

private:
    struct PendingRef {
        std::string pointer;
        std::string path;
        RefAssign assign;
    };
    std::string _file;
    DataLibrary* _library;
    std::vector<std::string> _errors;
    std::vector<PendingRef> _refs;
    std::vector<std::function<void(LoadContext&)>> _treeChecks;
};

}  // namespace engine
