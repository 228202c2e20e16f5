/*
 * Turns JSON files from the data folder into scene objects, templates and settings assets. A file
 * name goes through FullPath and ReadJsonFile, then BuildObject walks the description recursively
 * and gathers faults in a LoadContext; object references are resolved once the whole tree exists.
 * An object that names a template leads back through Template into BuildObject, so loading one
 * file can load others. Templates and assets are cached by path after they load without errors.
 * LoadBuildList has to run before scenes that use named layers, because it supplies the layer
 * table.
 */
#include "engine/data/DataLibrary.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonReader.h"
#include "engine/data/LoadContext.h"
#include "engine/data/Schema.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectTemplate.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The root is depth 0, so depth 64 is still built and depth 65 is refused. The count starts again
// at 0 inside each template.
constexpr int kMaxDepth = 64;
// The longest file or folder name Linux file systems take (NAME_MAX).
constexpr size_t kMaxNameBytes = 255;

/// A template file: parsed once, built afresh for every Instantiate.
class TemplateFile final : public ObjectTemplate {
public:
    TemplateFile(DataLibrary& library, std::string path, json description)
        : _library(library), _path(std::move(path)), _description(std::move(description)) {
        // The name is the file name without folder and extension: "templates/crate.json" gives
        // "crate".
        _name = fs::path(_path).stem().string();
    }

    // Each call has its own context, so faults of one build do not carry over to the next. On
    // failure they are logged and the caller receives null.
    GameObject* BuildDetached() const override {
        LoadContext ctx(_path, &_library);
        GameObject* root = BuildWith(ctx);
        for (const auto& e : ctx.errors()) Log::Error(e);
        return root;
    }

    ~TemplateFile() override { DropChecked(); }

    /// Builds with the template's own refs resolved inside it; errors land in `ctx`.
    GameObject* BuildWith(LoadContext& ctx) const {
        // The exchange empties `_checked`, so the kept tree is handed out once and then belongs to
        // the caller. Later calls build a new one from the description.
        if (GameObject* ready = std::exchange(_checked, nullptr)) return ready;
        return _library.BuildObjectTree(_description, ctx, "", true);
    }

    /// The tree the load built to check the file: the same as the next BuildWith would make,
    /// so the first use takes it instead of walking the description again.
    void KeepChecked(GameObject* root) const {
        DropChecked();
        _checked = root;
    }
    // The pointer is cleared before the delete, so the library's destructor and this file's own
    // destructor can both call this without deleting the tree twice.
    void DropChecked() const { GameObject::DeleteDetached(std::exchange(_checked, nullptr)); }

    const std::string& name() const override { return _name; }
    const std::string& path() const { return _path; }

private:
    DataLibrary& _library;
    std::string _path;
    std::string _name;
    json _description;
    mutable GameObject* _checked = nullptr;
};

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

DataLibrary::DataLibrary(std::string dataDir) : _dataDir(std::move(dataDir)) { _instance = this; }

DataLibrary::~DataLibrary() {
    // A template may outlive the library in a component's hands; its unused check build may not.
    for (const auto& [path, tmpl] : _templates) static_cast<const TemplateFile&>(*tmpl).DropChecked();
    // Cleared only if it still names this library; one constructed later has already put itself
    // there and must stay.
    if (_instance == this) _instance = nullptr;
}

// Returns an empty string with `error` set when the name is refused, which is what callers test
// for. A path that comes back need not exist; that is found out when the file is opened.
std::string DataLibrary::FullPath(const std::string& relativePath, std::string& error) const {
    if (relativePath.empty()) {
        error = "empty file name";
        return {};
    }
    if (relativePath.find('\0') != std::string::npos) {
        error = "a file name must not hold a NUL character";
        return {};
    }
    fs::path p(relativePath);
    // Data names files inside the data folder only; a name must not reach outside it.
    if (p.is_absolute() || p.has_root_name()) {
        error = "\"" + relativePath + "\" must be a path inside the data folder, not an absolute path";
        return {};
    }
    for (const auto& part : p) {
        // Compares whole path parts, so "a..b.json" is accepted while "a/../b.json" is refused,
        // even though it would end up inside the folder.
        if (part == "..") {
            error = "\"" + relativePath + "\" must not climb out of the data folder";
            return {};
        }
        // The file system would refuse it anyway, but with an exception from deep inside a load.
        if (part.native().size() > kMaxNameBytes) {
            error = "\"" + part.native().substr(0, 40) + "...\" is longer than a file name may be (" +
                    std::to_string(kMaxNameBytes) + " bytes)";
            return {};
        }
    }
    const fs::path full = fs::path(_dataDir) / p;
    // A link inside the folder may point anywhere; what it leads to must still be ours.
    std::error_code ec;
    // Resolved once the folder exists: every file of a load asks, and resolving reads each
    // link along the folder's own path.
    fs::path root = _canonicalRoot;
    if (root.empty()) {
        root = fs::weakly_canonical(_dataDir, ec);
        if (ec) return full.string();  // no folder to escape from: the read itself reports it
        if (fs::is_directory(root, ec)) _canonicalRoot = root;
    }
    fs::path walked = _dataDir;
    for (const auto& part : p) {
        walked /= part;
        // Every step of the path is examined, as a folder in the middle may be the link. A part
        // that does not exist is no link either, so a missing file passes here and is reported by
        // the read.
        if (!fs::is_symlink(walked, ec)) continue;
        const fs::path target = fs::weakly_canonical(walked, ec);
        // The comparison goes part by part rather than by characters: with the root "/game/data",
        // a target in "/game/data2" differs at the last part and is refused, though the text
        // begins the same. Reaching root.end() means that each part of the root matched.
        const auto [rootEnd, targetAt] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
        if (ec || rootEnd != root.end()) {
            error = "\"" + relativePath + "\" leads out of the data folder through the link \"" +
                    walked.lexically_relative(_dataDir).generic_string() + "\"";
            return {};
        }
    }
    return full.string();
}

// `out` is to be used only when this returns true. Errors about opening and parsing are prefixed
// with the path, because callers pass them on as finished lines.
bool DataLibrary::ReadJsonFile(const std::string& path, json& out, std::string& error) const {
    std::string full = FullPath(path, error);
    if (full.empty()) return false;
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        std::error_code ec;
        error = path + ": cannot be read (" + (fs::exists(full, ec) ? "not readable" : "no such file") + ")";
        return false;
    }
    // Straight into one buffer of the file's size: a stream copy would hold the text twice.
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), size);
        // Cut to what was really read, in case the file became shorter after its size was taken.
        text.resize(static_cast<size_t>(in.gcount()));
    } else {
        std::stringstream buffer;  // no size to ask (not a plain file): read to its end
        buffer << in.rdbuf();
        text = std::move(buffer).str();
    }
    if (!JsonReader::Parse(text, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// Gathers every fault it finds before failing, so one run reports several. On failure `scenes` is
// emptied and the previously stored build settings stay as they were.
bool DataLibrary::LoadBuildList(std::vector<std::string>& scenes, std::string& error) {
    const std::string file = "build.json";
    json doc;
    if (!ReadJsonFile(file, doc, error)) return false;
    LoadContext ctx(file, this);
    if (!doc.is_object()) {
        ctx.TypeError("", "an object", doc);
    } else {
        // Unknown keys are errors, so a misspelt field is reported instead of being silently
        // ignored; "comment" is the place for free text.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!IsOneOf(it.key(), {"scenes", "physics", "comment"})) ctx.Error("/" + it.key(), "unknown field");
        const json* list = doc.contains("scenes") ? &doc["scenes"] : nullptr;
        if (!list) ctx.Error("/scenes", "missing: the build list of scene files");
        else if (!list->is_array() || list->empty()) ctx.Error("/scenes", "expected a non-empty array of scene paths");
        else
            for (size_t i = 0; i < list->size(); ++i) {
                const json& entry = (*list)[i];
                const std::string pointer = "/scenes/" + std::to_string(i);
                if (!entry.is_string()) {
                    ctx.TypeError(pointer, "a scene path", entry);
                    continue;
                }
                std::string pathError;
                std::string full = FullPath(entry.get<std::string>(), pathError);
                if (full.empty()) ctx.Error(pointer, pathError);
                else if (std::error_code ec; !fs::is_regular_file(full, ec)) ctx.Error(pointer, "no such scene file: " + entry.get<std::string>());
                else scenes.push_back(entry.get<std::string>());
            }
    }
    if (!ctx.ok()) {
        scenes.clear();
        error = JoinLines(ctx.errors());
        return false;
    }
    // `list` points into `doc`, so the document is moved only after the last use of the list.
    // ReadLayerNames reads `_buildSettings` and therefore has to come after this.
    _buildSettings = std::make_unique<json>(std::move(doc));
    ReadLayerNames();
    return true;
}

// On success the caller owns the detached objects in `roots`. Pass an empty list: a failed build
// deletes everything in it, not just what this call added.
bool DataLibrary::BuildScene(const std::string& path, std::vector<GameObject*>& roots, std::string& error) {
    json doc;
    if (!ReadJsonFile(path, doc, error)) return false;
    LoadContext ctx(path, this);
    if (!doc.is_object()) {
        ctx.TypeError("", "an object with \"objects\"", doc);
    } else {
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (!IsOneOf(it.key(), {"objects", "comment"})) ctx.Error("/" + it.key(), "unknown field");
        if (!doc.contains("objects") || !doc["objects"].is_array()) {
            ctx.Error("/objects", "expected an array of objects");
        } else {
            const json& objects = doc["objects"];
            for (size_t i = 0; i < objects.size(); ++i) {
                GameObject* go = nullptr;
                // The result is not tested, since a fault is already recorded in `ctx`. The loop
                // goes on so that faults in later objects are reported in the same run.
                BuildObject(objects[i], ctx, "/objects/" + std::to_string(i), go, 0);
                if (go) roots.push_back(go);
            }
        }
    }
    // Waits until all roots are built, so an object may refer to one that stands further down in
    // the file.
    if (ctx.ok()) ctx.ResolveRefs(roots, false);
    if (!ctx.ok()) {
        for (GameObject* root : roots) GameObject::DeleteDetached(root);
        roots.clear();
        error = JoinLines(ctx.errors());
        return false;
    }
    return true;
}

// Builds one tree and resolves its references, returning it to the caller as owner, or null when
// `ctx` holds errors. Errors already in `ctx` at the call count as well, so pass in a context
// without any.
GameObject* DataLibrary::BuildObjectTree(const json& description, LoadContext& ctx, const std::string& pointer,
                                         bool templateScope) {
    GameObject* root = nullptr;
    BuildObject(description, ctx, pointer, root, 0);
    if (root && ctx.ok()) ctx.ResolveRefs({root}, templateScope);
    if (!ctx.ok()) {
        GameObject::DeleteDetached(root);
        return nullptr;
    }
    return root;
}

// On success `out` is a detached tree that the caller owns; on failure it is null and the reasons
// are in `ctx`. A wrong field does not stop the walk, so one pass can report many. Only a value
// that is not an object, too much depth or a template that fails ends it early.
bool DataLibrary::BuildObject(const json& desc, LoadContext& ctx, const std::string& pointer, GameObject*& out,
                              int depth) {
    out = nullptr;
    if (!desc.is_object()) return ctx.TypeError(pointer, "an object", desc);
    if (depth > kMaxDepth) return ctx.Error(pointer, "objects nest deeper than " + std::to_string(kMaxDepth));

    // One walk over the fields finds every one of them; each is then read in a fixed order.
    const json *name = nullptr, *tag = nullptr, *layer = nullptr, *active = nullptr, *position = nullptr,
               *rotation = nullptr, *scale = nullptr, *components = nullptr, *children = nullptr, *templated = nullptr;
    for (auto it = desc.begin(); it != desc.end(); ++it) {
        const std::string& key = it.key();
        const json* value = &it.value();
        if (key == "name") name = value;
        else if (key == "tag") tag = value;
        else if (key == "layer") layer = value;
        else if (key == "active") active = value;
        else if (key == "position") position = value;
        else if (key == "rotation") rotation = value;
        else if (key == "scale") scale = value;
        else if (key == "components") components = value;
        else if (key == "children") children = value;
        else if (key == "template") templated = value;
        else if (key != "comment") ctx.Error(pointer + "/" + key, "unknown field of an object");
    }

    GameObject* go = nullptr;
    if (templated) {
        const json& t = *templated;
        if (!t.is_string()) return ctx.TypeError(pointer + "/template", "a template path", t);
        std::string error;
        auto tmpl = Template(t.get<std::string>(), error);
        if (!tmpl) return ctx.Error(pointer + "/template", error);
        // The template gets a context under its own path, so its faults name the place inside the
        // template file. They are copied to the outer context if the build fails.
        LoadContext inner(static_cast<const TemplateFile&>(*tmpl).path(), this);
        // The cast relies on Template creating nothing but TemplateFile objects.
        go = static_cast<const TemplateFile&>(*tmpl).BuildWith(inner);
        if (!go) {
            ctx.AddErrors(inner.errors());
            return false;
        }
    } else {
        go = GameObject::CreateDetached("GameObject");
    }

    auto fail = [&] {
        GameObject::DeleteDetached(go);
        return false;
    };
    auto readString = [&](const json* v, const char* key, auto apply) {
        if (!v) return;
        if (!v->is_string()) ctx.TypeError(pointer + "/" + key, "a string", *v);
        else apply(v->get<std::string>());
    };
    readString(name, "name", [&](std::string s) { go->SetName(std::move(s)); });
    readString(tag, "tag", [&](std::string s) { go->SetTag(std::move(s)); });
    if (layer) {
        const json& v = *layer;
        // Stays -1 unless a valid layer is found: 5 gives 5, 32 gives -1, and an unknown name
        // gives -1 from LayerIndex. A number written as 5.0 is not an integer to the JSON library
        // and is refused.
        int index = -1;
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31) index = v.get<int>();
        else if (v.is_string()) index = LayerIndex(v.get<std::string>());
        if (index < 0 || index > 31) ctx.Error(pointer + "/layer", "expected a layer number 0-31 or a layer name from build.json");
        else go->SetLayer(index);
    }
    if (active) {
        bool activeSelf = true;
        if (FieldIO<bool>::Read(*active, activeSelf, ctx, pointer + "/active")) go->SetActive(activeSelf);
    }
    Transform& t = go->transform();
    glm::vec3 v3;
    // Only fields present in the description are applied, so a template copy keeps the template's
    // own values for the others. `v3` is shared by the three reads and used only after a read that
    // succeeded.
    if (position && FieldIO<glm::vec3>::Read(*position, v3, ctx, pointer + "/position")) t.SetLocalPosition(v3);
    if (rotation && FieldIO<glm::vec3>::Read(*rotation, v3, ctx, pointer + "/rotation")) t.SetLocalEulerAngles(v3);
    if (scale && FieldIO<glm::vec3>::Read(*scale, v3, ctx, pointer + "/scale")) t.SetLocalScale(v3);

    if (components) {
        const json& list = *components;
        if (!list.is_array()) {
            ctx.TypeError(pointer + "/components", "an array", list);
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                const json& c = list[i];
                const std::string cp = pointer + "/components/" + std::to_string(i);
                if (!c.is_object()) {
                    ctx.TypeError(cp, "an object", c);
                    continue;
                }
                const auto typeField = c.find("type");
                if (typeField == c.end() || !typeField->is_string()) {
                    ctx.Error(cp + "/type", "missing: the component's type name");
                    continue;
                }
                const std::string& type = typeField->get_ref<const std::string&>();
                const TypeSchema* schema = ComponentRegistry::Instance().FindByName(type);
                if (!schema || !schema->createComponent) {
                    ctx.Error(cp + "/type", "unknown component type \"" + type + "\"");
                    continue;
                }
                // On a template copy, a component of the same type is overridden, not added again.
                Component* component = nullptr;
                // Matches the exact dynamic type, so a derived component does not count, and takes
                // the first if there are several. Components added by earlier entries of this list
                // are searched as well: on a template copy, two entries of one type write to the
                // same component unless the type derives its match from elsewhere.
                if (templated)
                    for (const auto& existing : go->components())
                        if (std::type_index(typeid(*existing)) == schema->type) {
                            component = existing.get();
                            break;
                        }
                // Reached with no component on a plain object, or on a copy whose template lacks
                // the type. In the first case this is what catches a second entry of a type
                // limited to one per object.
                if (!component && schema->onePerObject) {
                    const bool repeated = std::any_of(go->components().begin(), go->components().end(), [&](const auto& c) {
                        return std::type_index(typeid(*c)) == schema->type;
                    });
                    if (repeated) {
                        ctx.Error(cp + "/type", "a second " + type + " on one object; the engine uses only one");
                        continue;
                    }
                }
                if (!component) component = go->AddComponent(schema->createComponent());
                schema->ReadAll(component, c, ctx, cp, {"type", "enabled"});
                // "enabled" is handled here for every component type, after its own fields have
                // been read. Without the key, a new component keeps its initial setting and an
                // overridden one keeps the template's.
                if (const auto enabledField = c.find("enabled"); enabledField != c.end()) {
                    bool enabled = true;
                    if (FieldIO<bool>::Read(*enabledField, enabled, ctx, cp + "/enabled")) component->SetEnabled(enabled);
                }
            }
        }
    }

    if (children) {
        const json& list = *children;
        if (!list.is_array()) {
            ctx.TypeError(pointer + "/children", "an array", list);
        } else {
            for (size_t i = 0; i < list.size(); ++i) {
                GameObject* child = nullptr;
                // A failed child comes back as null and is skipped, but its error stays in the
                // shared context and makes this object fail below. Children listed on a template
                // copy are added to those the template brought; they do not replace any.
                BuildObject(list[i], ctx, pointer + "/children/" + std::to_string(i), child, depth + 1);
                if (child) child->transform().SetParent(&go->transform(), false);
            }
        }
    }
    // The context is shared by the whole file, so after one fault each object finished later is
    // deleted here too. Those objects are still read for the sake of their error messages.
    if (!ctx.ok()) return fail();
    out = go;
    return true;
}

// The position in the list is the layer number: with ["Default", null, "Water"], "Water" gives 2.
// An unknown name gives -1, and so does "Default" when a list exists that does not contain it.
int DataLibrary::LayerIndex(const std::string& name) const {
    if (_layers == LayerNames::DefaultOnly) return name == "Default" ? 0 : -1;
    for (size_t i = 0; i < _layerNames.size(); ++i)
        if (_layerNames[i] && *_layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

void DataLibrary::ReadLayerNames() {
    // Asked for every object that names its layer: read once from build.json.
    _layers = LayerNames::DefaultOnly;
    _layerNames.clear();
    if (!_buildSettings) return;
    const json& settings = *_buildSettings;
    // The physics check reports a section of the wrong shape; here it only must not throw.
    const auto physics = settings.find("physics");
    // Without a layer list only "Default" can be named. Once the key exists the mode is Listed,
    // even if its value is not an array; the table is then empty and every name gives -1.
    if (physics == settings.end() || !physics->is_object() || !physics->contains("layers")) return;
    _layers = LayerNames::Listed;
    const json& layers = (*physics)["layers"];
    if (!layers.is_array()) return;
    // An entry that is not a string keeps its slot as an empty one, so the layers after it hold
    // their numbers. The limit of 32 matches the range 0-31 that BuildObject accepts.
    for (size_t i = 0; i < layers.size() && i < 32; ++i)
        _layerNames.push_back(layers[i].is_string() ? std::optional<std::string>(layers[i].get<std::string>()) : std::nullopt);
}

std::shared_ptr<const ObjectTemplate> DataLibrary::Template(const std::string& path, std::string& error) {
    // Only templates that passed their check are in the cache. A broken one is read and reported
    // again each time it is named, which OnceEach later reduces.
    if (auto it = _templates.find(path); it != _templates.end()) return it->second;
    // If a.json places b.json and b.json places a.json, the list holds a and b when a is asked for
    // again, and the search finds it. The depth limit would not end such a loop, as each template
    // starts again at depth 0.
    if (std::find(_loadingTemplates.begin(), _loadingTemplates.end(), path) != _loadingTemplates.end()) {
        error = path + ": the template contains itself";
        return nullptr;
    }
    json doc;
    if (!ReadJsonFile(path, doc, error)) return nullptr;
    auto tmpl = std::make_shared<TemplateFile>(*this, path, std::move(doc));
    // Build it once now, so a broken template fails where it is named, not at the
    // first Instantiate in the middle of play.
    _loadingTemplates.push_back(path);
    LoadContext ctx(path, this);
    GameObject* probe = tmpl->BuildWith(ctx);
    // Removed before the result is examined, so a failed template does not stay listed and later
    // look as if it contained itself.
    _loadingTemplates.pop_back();
    if (!ctx.ok()) {
        GameObject::DeleteDetached(probe);
        error = JoinLines(ctx.errors());
        return nullptr;
    }
    tmpl->KeepChecked(probe);
    _templates.emplace(path, tmpl);
    return tmpl;
}

// Loads a settings file as the type the field expects and shares the one object among later
// callers. The cache goes by path alone, so the stored type is compared too: a file loaded as one
// type is refused to a field of another.
std::shared_ptr<void> DataLibrary::Asset(std::type_index type, const std::string& path, std::string& error) {
    const TypeSchema* wanted = ComponentRegistry::Instance().FindByType(type);
    if (!wanted || !wanted->createAsset) {
        error = path + ": the field's asset type is not registered";
        return nullptr;
    }
    if (auto it = _assets.find(path); it != _assets.end()) {
        if (_assetTypes.at(path) != type) {
            error = path + ": is not a " + wanted->typeName;
            return nullptr;
        }
        return it->second;
    }
    json doc;
    if (!ReadJsonFile(path, doc, error)) return nullptr;
    LoadContext ctx(path, this);
    if (!doc.is_object()) {
        ctx.TypeError("", "an object", doc);
    } else if (!doc.contains("type") || !doc["type"].is_string()) {
        ctx.Error("/type", "missing: the asset's type name (\"" + wanted->typeName + "\")");
    } else if (doc["type"].get<std::string>() != wanted->typeName) {
        ctx.Error("/type", "is \"" + doc["type"].get<std::string>() + "\", expected \"" + wanted->typeName + "\"");
    }
    std::shared_ptr<void> asset;
    // The object is created only after the type name in the file has matched, so ReadAll writes
    // into an object of the type its schema describes.
    if (ctx.ok()) {
        asset = wanted->createAsset();
        wanted->ReadAll(asset.get(), doc, ctx, "", {"type"});
        ctx.ResolveRefs({}, false);  // assets live outside scenes: any object path is an error
    }
    if (!ctx.ok()) {
        error = JoinLines(ctx.errors());
        return nullptr;
    }
    // Both maps are filled together and only on success, which is why the lookup above can use
    // `at` without a test.
    _assets.emplace(path, asset);
    _assetTypes.emplace(path, type);
    return asset;
}

// Loads everything once and returns the faults instead of stopping at the first. The build list
// comes first because it supplies the layer names; if it fails, no scenes are checked but
// templates and settings still are.
std::vector<std::string> DataLibrary::CheckAll() {
    std::vector<std::string> faults;
    // An error text may hold several faults joined by line breaks. They are split again so that
    // OnceEach can compare them one by one.
    auto addLines = [&](const std::string& text) {
        std::stringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) faults.push_back(line);
    };
    std::vector<std::string> scenes;
    std::string error;
    if (!LoadBuildList(scenes, error)) addLines(error);
    for (const auto& scene : scenes) {
        std::vector<GameObject*> roots;
        if (!BuildScene(scene, roots, error)) addLines(error);
        for (GameObject* root : roots) GameObject::DeleteDetached(root);
    }
    // A missing folder gives an empty list and is no fault. Paths are made relative to the data
    // folder with forward slashes, such as "templates/crate.json", the form in which data files
    // name them.
    auto filesUnder = [&](const char* folder) {
        std::vector<std::string> files;
        fs::path base = fs::path(_dataDir) / folder;
        std::error_code ec;
        if (!fs::is_directory(base, ec)) return files;
        for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), _dataDir, ec).generic_string());
        if (ec) faults.push_back(std::string(folder) + "/: cannot be listed (" + ec.message() + ")");
        // Directory iteration has no fixed order; sorting keeps the report the same from run to
        // run.
        std::sort(files.begin(), files.end());
        return files;
    };
    for (const auto& file : filesUnder("templates"))
        if (!Template(file, error)) addLines(error);
    for (const auto& file : filesUnder("settings")) {
        json doc;
        if (!ReadJsonFile(file, doc, error)) {
            addLines(error);
            continue;
        }
        // The type has to be known before Asset can be called, so the file is parsed here just to
        // read its "type".
        const TypeSchema* schema = doc.is_object() && doc.contains("type") && doc["type"].is_string()
                                       ? ComponentRegistry::Instance().FindByName(doc["type"].get<std::string>())
                                       : nullptr;
        if (!schema || !schema->createAsset) {
            faults.push_back(file + ": /type: missing or not a settings asset type");
            continue;
        }
        if (!Asset(schema->type, file, error)) addLines(error);
    }
    for (auto& check : extraChecks) check(*this, faults);
    return OnceEach(faults);
}

std::vector<std::string> DataLibrary::OnceEach(const std::vector<std::string>& faults) {
    // A broken template fails every scene object placed from it, and again when the
    // template folder is checked: its fault is one fault, listed at its first sighting.
    // A placement reads "scene: /objects/3/template: templates/t.json: /where: what".
    std::vector<std::string> once;
    std::set<std::string> seen;
    for (const std::string& line : faults) {
        std::string cause = line;
        // For "s.json: /objects/3/template: templates/t.json: /name: bad" the cause is
        // "templates/t.json: /name: bad", the same text the template folder check produces, so the
        // second is dropped. The test for an earlier ": " makes sure that a file name stands
        // before the pointer.
        if (const size_t at = line.find("/template: "); at != std::string::npos && line.find(": ") < at)
            cause = line.substr(at + std::strlen("/template: "));
        if (seen.insert(cause).second) once.push_back(line);
    }
    return once;
}

}  // namespace engine
