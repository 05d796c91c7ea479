#include "content/DataFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "content/SceneCatalog.h"
#include "platform/data/DataFile.h"

namespace tv {

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  return DataFile::Read(file).json();
}

nlohmann::json LoadNumberedLevels(
    const std::filesystem::path& folder, const std::string& name, const char* key, int first,
    const char* what,
    const std::function<nlohmann::json(const std::filesystem::path&, const nlohmann::json&)>&
        build) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder))
    for (auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::map<int, nlohmann::json> levels;
  for (auto& file : files) {
    nlohmann::json level = ReadDataFile(file);
    nlohmann::json built = build(file, level);
    int number = level[key];
    if (!levels.emplace(number, std::move(built)).second)
      throw DataError(file, std::string(what) + " " + std::to_string(number) + " is defined twice");
  }
  nlohmann::json children = nlohmann::json::array();
  int expected = first;
  for (auto& [number, level] : levels) {
    if (number != expected)
      throw DataError(folder, std::string(what) + " " + std::to_string(expected) + " is missing");
    children.push_back(std::move(level));
    ++expected;
  }
  // Moved, not listed in braces: an initializer list copies every level.
  nlohmann::json out = nlohmann::json::object();
  out["name"] = name;
  out["children"] = std::move(children);
  return out;
}

}  // namespace tv
