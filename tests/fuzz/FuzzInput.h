#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/store/TempDir.h"

// What every fuzz target shares: the input as text, and a folder of this process's own to
// write it into for loaders that read files.
namespace tv::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Removed when the process ends.
inline const std::filesystem::path& Scratch() {
  static TempDir folder("tarvelo-fuzz");
  return folder.path();
}

inline std::filesystem::path WriteInput(const std::filesystem::path& relative,
                                        std::string_view text) {
  std::filesystem::path file = Scratch() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace tv::fuzz
