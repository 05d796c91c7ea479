#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tv {

// Builds one level's scene object from its file: (file, its JSON, the parent's path).
using LevelBuilder = std::function<nlohmann::json(const std::filesystem::path&,
                                                  const nlohmann::json&, const std::string&)>;

// Every level file of a folder, each with a "number", numbered 1, 2, 3 ... without gaps, built
// as the children of an object named `name`. Throws DataError naming the file.
nlohmann::json LoadLevelFolder(const std::filesystem::path& folder, const std::string& name,
                               const LevelBuilder& build);

}  // namespace tv
