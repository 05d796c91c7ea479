#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/data/DataError.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace tv {

// One entry of a data file, read through checks: every fault throws a DataError naming the
// file, the entry's path from the top ("looks[2].wheel.diameter") and the value found. A
// getter with a fallback returns it when the key is absent, and still refuses a present value
// of the wrong kind or out of range. Numbers beyond a float's range never come through.
//   DataEntry level = file.root();
//   level.AllowKeys({"number", "timer", "track"});
//   int number = level.Int("number", 1, 999);
//   float timer = level.Number("timer", 1, 3600, 120);
//   for (const DataEntry& piece : level.List("track")) piece.Number("straight", 1, 2000);
// An entry refers into its DataFile (or the JSON it was made from), which must outlive it.
class DataEntry {
 public:
  DataEntry(const std::filesystem::path& file, const nlohmann::json& value, std::string path = "");

  const std::filesystem::path& file() const { return *file_; }
  const std::string& path() const { return path_; }
  const nlohmann::json& json() const { return *value_; }
  // The same entry named differently in messages ("look 'Sedan'" instead of "looks[2]").
  DataEntry Named(std::string label) const;

  [[noreturn]] void Fail(const std::string& what) const;
  // Refuses any key not listed (this entry must be an object).
  void AllowKeys(std::initializer_list<std::string_view> keys) const;

  bool IsObject() const;
  bool IsList() const;
  bool IsNumber() const;
  bool IsString() const;
  bool IsBool() const;
  bool Has(const std::string& key) const;
  // Elements of a list or members of an object; 0 for anything else.
  size_t size() const;

  // A member of this object; absent is a fault.
  DataEntry At(const std::string& key) const;
  std::optional<DataEntry> Find(const std::string& key) const;
  // The elements of this list, or of the list under `key` (absent is a fault).
  std::vector<DataEntry> Items() const;
  std::vector<DataEntry> List(const std::string& key) const;
  // The members of this object, in key order.
  std::vector<std::pair<std::string, DataEntry>> Members() const;

  // This entry's own value.
  double AsNumber(double min, double max) const;
  float AsFloat() const;  // any float
  int AsInt(int min, int max) const;
  bool AsBool() const;
  std::string AsString() const;
  Vector3 AsVector3() const;  // [x, y, z]
  Color AsColor() const;  // [r, g, b] or [r, g, b, a], each 0 to 100 (above 1: brighter than white)

  // A member's value: required, or with a fallback for an absent key.
  float Number(const std::string& key, float min, float max) const;
  float Number(const std::string& key, float min, float max, float fallback) const;
  int Int(const std::string& key, int min, int max) const;
  int Int(const std::string& key, int min, int max, int fallback) const;
  bool Bool(const std::string& key) const;
  bool Bool(const std::string& key, bool fallback) const;
  std::string String(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback) const;
  // A string that must be one of `choices`.
  std::string OneOf(const std::string& key, std::initializer_list<std::string_view> choices,
                    const std::string& fallback) const;
  Vector3 Vec3(const std::string& key) const;
  Vector3 Vec3(const std::string& key, Vector3 fallback) const;
  Color ColorOf(const std::string& key) const;

 private:
  DataEntry Child(const nlohmann::json& value, std::string segment) const;
  // A short, escaped copy of this entry's value for messages.
  std::string Shown() const;

  const std::filesystem::path* file_;
  const nlohmann::json* value_;
  std::string path_;
};

}  // namespace tv
