#pragma once

#include <filesystem>
#include <string>

namespace tv {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
// Made with mkdtemp, so that runs side by side (ctest runs tests in parallel) never share one.
class TempDir {
 public:
  // Named `prefix`-XXXXXX. Throws std::runtime_error when the folder cannot be made.
  explicit TempDir(const std::string& prefix = "tarvelo");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace tv
