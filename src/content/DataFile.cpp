/*
 * Reads JSON data files and puts a folder of numbered level files in order. The number comes from
 * inside each file, so file names do not affect the resulting order.
 */
#include "content/DataFile.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

#include "content/SceneCatalog.h"
#include "platform/data/DataEntry.h"
#include "platform/data/DataFile.h"

namespace tv {

namespace {
constexpr int kMaxLevelNumber = 999;  // the highest number a level file may give
}  // namespace

nlohmann::json ReadDataFile(const std::filesystem::path& file) {
  return DataFile::Read(file).json();
}

std::vector<std::filesystem::path> NumberedLevelFiles(const std::filesystem::path& folder,
                                                      const char* key, int first,
                                                      const char* what) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(folder))
    for (auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Fixes the order of reading, so with two files of the same number the later path is the one
  // reported.
  std::sort(files.begin(), files.end());
  std::map<int, std::filesystem::path> levels;
  for (auto& file : files) {
    nlohmann::json level = ReadDataFile(file);
    int number = DataEntry(file, level).Int(key, first, kMaxLevelNumber);
    if (!levels.emplace(number, file).second)
      throw DataError(file, std::string(what) + " " + std::to_string(number) + " is defined twice");
  }
  std::vector<std::filesystem::path> ordered;
  int expected = first;
  // The map yields numbers in ascending order, so the first mismatch is the lowest gap: 1, 2, 4
  // counted from 1 reports 3 as missing. A missing or empty folder gives an empty list, not an
  // error.
  for (auto& [number, file] : levels) {
    if (number != expected)
      throw DataError(folder, std::string(what) + " " + std::to_string(expected) + " is missing");
    ordered.push_back(file);
    ++expected;
  }
  return ordered;
}

}  // namespace tv
