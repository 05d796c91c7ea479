/*
 * Renames a store file to a name stamped with the current UTC time, and later lists or deletes
 * such copies. The main file moves first and a failure there throws; its journals follow under the
 * copy's new name, and their failures go unreported. Listing recognises copies by that name, so
 * the two must change together.
 */
#include "platform/store/SetAside.h"

#include <algorithm>
#include <ctime>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace tv {

namespace {
constexpr std::string_view kJournals[] = {"-wal", "-shm", "-journal"};

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text, length);
}

// Links are not followed, so a dangling symlink counts as taken too; the rename would otherwise
// replace it.
bool PathTaken(const fs::path& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
  path += suffix;
  return path;
}
}  // namespace

fs::path SetAside(const fs::path& file) {
  const fs::path base = WithSuffix(file, ".damaged-" + UtcStamp());
  fs::path aside = base;
  // With the base and its -1 taken, this settles on -2; each number is added to `base`, so
  // suffixes never pile up.
  for (int attempt = 1; PathTaken(aside); ++attempt)
    aside = WithSuffix(base, "-" + std::to_string(attempt));
  std::error_code error;
  fs::rename(file, aside, error);
  if (error)
    throw std::runtime_error("Cannot move damaged file " + file.string() + " aside to " +
                             aside.string() + ": " + error.message());
  for (const std::string_view journal : kJournals) {
    const fs::path side = WithSuffix(file, journal);
    if (!PathTaken(side)) continue;
    // A journal that cannot travel must still not be replayed into the fresh file.
    fs::rename(side, WithSuffix(aside, journal), error);
    if (error) fs::rename(side, WithSuffix(aside, std::string(journal) + "-stale"), error);
  }
  return aside;
}

std::vector<fs::path> SetAsideCopies(const fs::path& file) {
  std::vector<fs::path> copies;
  const std::string prefix = file.filename().string() + ".damaged";
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    bool journal = false;
    // The suffix may stand anywhere after the prefix, so a journal ending in -wal-stale is skipped
    // too.
    for (const std::string_view j : kJournals)
      journal = journal || name.find(j, prefix.size()) != std::string::npos;
    if (!journal && entry.is_regular_file(error)) copies.push_back(entry.path());
  }
  // The stamps sort by time; the old fixed name sorts first.
  std::sort(copies.begin(), copies.end());
  return copies;
}

void RemoveSetAside(const fs::path& copy) {
  std::error_code error;
  // The copy goes last: if removal is cut short, SetAsideCopies still lists it for another try.
  for (const std::string_view journal : kJournals) fs::remove(WithSuffix(copy, journal), error);
  fs::remove(copy, error);
}

}  // namespace tv
