#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace tv {

// A data file's JSON, read through the shared data reader (platform/data/DataFile.h): throws
// DataError naming the file, and for a fault the parser finds (a number too large, a key given
// twice) the entry too.
nlohmann::json ReadDataFile(const std::filesystem::path& file);

// Every .json file of `folder`, each a level numbered by its integer `key`, built by `build`
// (which checks it), as the children of an object named `name`, in number order from
// `first` without gaps. `what` names a level in messages ("level", "arena"). Throws DataError.
nlohmann::json LoadNumberedLevels(
    const std::filesystem::path& folder, const std::string& name, const char* key, int first,
    const char* what,
    const std::function<nlohmann::json(const std::filesystem::path&, const nlohmann::json&)>&
        build);

}  // namespace tv
