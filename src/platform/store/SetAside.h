#pragma once

#include <filesystem>
#include <vector>

namespace tv {

// Where a damaged or foreign SQLite file goes so that a fresh one can start in its place: the
// file is renamed to `<file>.damaged-<UTC yyyymmddTHHMMSSZ>` (with -1, -2 ... when taken), and
// its -wal, -shm and -journal travel with it, so the copy still opens as it was found and a
// second set-aside never overwrites the first. Throws std::runtime_error when the rename fails.
std::filesystem::path SetAside(const std::filesystem::path& file);

// Every copy of `file` set aside so far (also the older fixed name `<file>.damaged`), oldest
// first; journals not included.
std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& file);

// Removes a set-aside copy and its journals once what it held is safe elsewhere.
void RemoveSetAside(const std::filesystem::path& copy);

}  // namespace tv
