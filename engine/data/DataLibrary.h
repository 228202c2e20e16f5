#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class LoadContext;
class ObjectTemplate;

/// The designer data folder: build list, scene and template files, settings assets.
/// Every fault is reported as "file: /json/pointer: what is wrong".
class DataLibrary {
public:
    explicit DataLibrary(std::string dataDir);
    ~DataLibrary();
    static DataLibrary* TryInstance() { return _instance; }

    const std::string& dataDir() const { return _dataDir; }
    /// The full path of a file named relative to the data folder, or empty (with `error`)
    /// when the name is absolute or climbs out of the folder.
    std::string FullPath(const std::string& relativePath, std::string& error) const;

    /// Reads data/build.json: the scene paths by build index.
    bool LoadBuildList(std::vector<std::string>& scenes, std::string& error);
    /// The whole build.json, once LoadBuildList has read it (null before).
    const nlohmann::json* buildSettings() const { return _buildSettings.get(); }

    /// The SceneBuilder of the runtime: a scene file into detached roots.
    bool BuildScene(const std::string& path, std::vector<GameObject*>& roots, std::string& error);
    /// Builds one object description (with its children) detached; refs are resolved
    /// within it. Null, with the errors in `ctx`, when it cannot be built.
    GameObject* BuildObjectTree(const nlohmann::json& description, LoadContext& ctx, const std::string& pointer,
                                bool templateScope);

    /// A template file, parsed once and shared. Null with `error`.
    std::shared_ptr<const ObjectTemplate> Template(const std::string& path, std::string& error);
    /// A settings asset of `type`, parsed once and shared. Null with `error`.
    std::shared_ptr<void> Asset(std::type_index type, const std::string& path, std::string& error);
    template <class T>
    std::shared_ptr<T> Asset(const std::string& path, std::string& error) {
        return std::static_pointer_cast<T>(Asset(typeid(T), path, error));
    }

    /// Loads every scene of the build list, every template and every settings asset
    /// under the folder; returns every fault found (empty: the data is sound).
    std::vector<std::string> CheckAll();
    /// Further checks other folders add (animator files, say); each appends its faults.
    std::vector<std::function<void(DataLibrary&, std::vector<std::string>&)>> extraChecks;

    /// A layer's index by the name build.json gives it ("physics"/"layers"); -1 if unknown.
    int LayerIndex(const std::string& name) const;

private:
    static std::vector<std::string> OnceEach(const std::vector<std::string>& faults);
    void ReadLayerNames();
    bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) const;
    bool BuildObject(const nlohmann::json& description, LoadContext& ctx, const std::string& pointer,
                     GameObject*& out, int depth);

    static inline DataLibrary* _instance = nullptr;
    std::string _dataDir;
    mutable std::filesystem::path _canonicalRoot;  // _dataDir with its links resolved, once known
    std::unique_ptr<nlohmann::json> _buildSettings;
    // build.json's layer names; without a list of them only "Default" (0) is known.
    enum class LayerNames { DefaultOnly, Listed } _layers = LayerNames::DefaultOnly;
    std::vector<std::optional<std::string>> _layerNames;  // empty entries are not names
    std::map<std::string, std::shared_ptr<const ObjectTemplate>> _templates;
    std::map<std::string, std::shared_ptr<void>> _assets;
    std::map<std::string, std::type_index> _assetTypes;
    std::vector<std::string> _loadingTemplates;  // cycle guard
};

}  // namespace engine
