/*
 * Gathers a folder's level files into one scene object, with the levels as its children in number
 * order. Each file is read and built in turn into a map keyed by its number, and the gap check
 * runs only once the whole folder is in.
 */
#include "content/LevelFolder.h"

#include <algorithm>
#include <map>
#include <vector>

#include "content/DataFile.h"
#include "content/SceneCatalog.h"

namespace tv {

nlohmann::json LoadLevelFolder(const std::filesystem::path& folder, const std::string& name,
                               const LevelBuilder& build) {
  using Json = nlohmann::json;
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder))
    for (auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the same file take the blame for a duplicate
  // each time.
  std::sort(files.begin(), files.end());
  std::map<int, Json> levels;
  for (auto& file : files) {
    Json level = ReadDataFile(file);
    Json built = build(file, level, name);
    int number = level["number"];
    if (!levels.emplace(number, std::move(built)).second)
      throw DataError(file, "level " + std::to_string(number) + " is defined twice");
  }
  Json children = Json::array();
  int expected = 1;
  // The map yields numbers in ascending order, so files 1, 2 and 4 stop here at 4 with "level 3 is
  // missing".
  for (auto& [number, level] : levels) {
    if (number != expected)
      throw DataError(folder, "level " + std::to_string(expected) + " is missing");
    children.push_back(std::move(level));
    ++expected;
  }
  if (children.empty()) throw DataError(folder, "holds no level files");
  return {{"name", name}, {"children", children}};
}

}  // namespace tv
