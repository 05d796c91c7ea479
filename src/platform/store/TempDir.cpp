#include "platform/store/TempDir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace tv {

TempDir::TempDir(const std::string& prefix) {
  // mkdtemp replaces the X's in place, so `pattern` then holds the real folder name.
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // Taking the error code keeps a failed removal from throwing.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace tv
