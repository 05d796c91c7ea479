#include "content/DataFile.h"

#include <fstream>

#include "content/SceneCatalog.h"

namespace tv {

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw DataError(file, "cannot be read");
  try {
    return nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw DataError(file, std::string("is not valid JSON: ") + e.what());
  }
}

}  // namespace tv
