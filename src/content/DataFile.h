#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tv {

// A data file's JSON, read through the shared data reader (platform/data/DataFile.h): throws
// DataError naming the file, and for a fault the parser finds (a number too large, a key given
// twice) the entry too.
nlohmann::json ReadDataFile(const std::filesystem::path& file);

// Every .json file of `folder`, each a level numbered by its integer `key`, in number order
// from `first` without gaps. `what` names a level in messages ("level", "arena"). Reads each
// file for its number only: the level itself is checked when it is built. Throws DataError.
std::vector<std::filesystem::path> NumberedLevelFiles(const std::filesystem::path& folder,
                                                      const char* key, int first, const char* what);

}  // namespace tv
