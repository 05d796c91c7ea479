#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace tv {

// A data file's JSON; throws DataError naming the file when it cannot be read or parsed.
nlohmann::json ReadDataFile(const std::filesystem::path& file);

}  // namespace tv
