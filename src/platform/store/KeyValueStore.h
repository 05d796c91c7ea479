#pragma once

#include <string>
#include <string_view>

namespace tv {

// The persistent key-value store as behaviours use it. Reads give the default when the key is
// absent or holds another type; every write is on disk when it returns.
struct KeyValueStore {
  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0.0f);
  static std::string GetString(std::string_view key, std::string_view def = {});
  static bool HasKey(std::string_view key);
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static void DeleteKey(std::string_view key);
};

}  // namespace tv
