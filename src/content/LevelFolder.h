#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tv {

// Builds one level's scene object from its file: (file, its JSON, the parent's path).
using LevelBuilder = std::function<nlohmann::json(const std::filesystem::path&,
                                                  const nlohmann::json&, const std::string&)>;

// Every level file of a folder, each numbered by its integer `key` ("number"), numbered
// `first`, `first` + 1 ... without gaps, built as the children of an object named `name`.
// Throws DataError naming the file.
nlohmann::json LoadLevelFolder(const std::filesystem::path& folder, const std::string& name,
                               const LevelBuilder& build, const char* key = "number",
                               int first = 1);

}  // namespace tv
