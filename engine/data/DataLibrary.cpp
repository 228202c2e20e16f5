#include "engine/data/DataLibrary.h"

#include <nlohmann/json.hpp>

namespace engine {
// Being written; this placeholder keeps the tree linking.
DataLibrary::DataLibrary(std::string dataDir) : _dataDir(std::move(dataDir)) { _instance = this; }
DataLibrary::~DataLibrary() { _instance = nullptr; }
bool DataLibrary::LoadBuildList(std::vector<std::string>&, std::string& error) { error = "not built yet"; return false; }
bool DataLibrary::BuildScene(const std::string&, std::vector<GameObject*>&, std::string& error) { error = "not built yet"; return false; }
}  // namespace engine
