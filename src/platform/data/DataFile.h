#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/DataEntry.h"

namespace tv {

// One data file (JSON) read whole and kept. Reading refuses, with a DataError naming the file
// and the entry: an unreadable file, text that is not JSON, a number too large for a double
// (1e309) and a key given twice in one object.
//   DataFile file = DataFile::Read(dataRoot / "carlooks.json");
//   for (const DataEntry& look : file.root().List("looks")) ...
class DataFile {
 public:
  static DataFile Read(const std::filesystem::path& file);
  // `text` as if read from `file` (tests and fuzzing).
  static DataFile Parse(const std::filesystem::path& file, std::string_view text);

  // The whole file; valid while this DataFile lives.
  DataEntry root() const;
  const std::filesystem::path& file() const { return *file_; }
  // The parsed value itself, for code that copies whole pieces along.
  const nlohmann::json& json() const { return *json_; }

 private:
  std::shared_ptr<const std::filesystem::path> file_;
  std::shared_ptr<const nlohmann::json> json_;
};

}  // namespace tv
