#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tv {

// A data file's JSON, read through the shared data reader (platform/data/DataFile.h): throws
// DataError naming the file, and for a fault the parser finds (a number too large, a key given
// twice) the entry too.
nlohmann::json ReadDataFile(const std::filesystem::path& file);

}  // namespace tv
