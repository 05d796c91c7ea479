#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tv {

// A fault in a data file. The text reads "FILE: ENTRY: WHAT" (or "FILE: WHAT" for the file as a
// whole), e.g. "data/levels/stunt/04.json: track[3].ramp: wants a number from 1 to 500, not
// \"far\"". A scenario run exits with 2 on it.
class DataError : public std::runtime_error {
 public:
  DataError(const std::filesystem::path& file, const std::string& what)
      : std::runtime_error(file.string() + ": " + what), reason_(what) {}
  DataError(const std::filesystem::path& file, const std::string& entry, const std::string& what)
      : std::runtime_error(file.string() + ": " + (entry.empty() ? "" : entry + ": ") + what),
        entry_(entry),
        reason_(what) {}

  // The entry's path from the top ("" for the file as a whole) and what is wrong with it.
  const std::string& entry() const { return entry_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string entry_, reason_;
};

}  // namespace tv
