#include "content/DataFile.h"

#include <fstream>

#include "content/SceneCatalog.h"
#include "platform/data/DataFile.h"

namespace tv {

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  return DataFile::Read(file).json();
}

}  // namespace tv
