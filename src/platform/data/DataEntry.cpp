/*
 * Reads JSON values with strict checks, so that bad data stops with an error naming the file, the
 * place and the offending value. Each entry pairs a value with its path, and Find, Items and
 * Members extend that path on the way down: member "waves", item 2, member "speed" reads
 * waves[2].speed. The As methods check and convert one value, and the keyed getters combine a
 * lookup with them. Entries only point at the file name and the JSON, so both must outlive them.
 */
#include "platform/data/DataEntry.h"

#include <cfloat>
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tv {

namespace {
using Json = nlohmann::json;

// Nine significant digits keep 1234567 readable, where the stream's default of six would print
// 1.23457e+06.
std::string Shown(double v) {
  std::ostringstream out;
  out.precision(9);
  out << v;
  return out.str();
}

std::string Range(double min, double max) {
  return "a number from " + Shown(min) + " to " + Shown(max);
}
}  // namespace

DataEntry::DataEntry(const std::filesystem::path& file, const Json& value, std::string path)
    : file_(&file), value_(&value), path_(std::move(path)) {}

// Same value under a new label, which replaces the path so far; paths of its children then start
// from the label.
DataEntry DataEntry::Named(std::string label) const {
  return DataEntry(*file_, *value_, std::move(label));
}

void DataEntry::Fail(const std::string& what) const {
  throw DataError(*file_, path_, what);
}

std::string DataEntry::Shown() const {
  constexpr size_t kShown = 60;
  // Compact, with non-ASCII characters escaped, so the cut below cannot split a multi-byte
  // character. Invalid UTF-8 is replaced, as throwing here would hide the error being reported.
  std::string text = value_->dump(-1, ' ', true, Json::error_handler_t::replace);
  return text.size() > kShown ? text.substr(0, kShown) + "..." : text;
}

DataEntry DataEntry::Child(const Json& value, std::string segment) const {
  return DataEntry(*file_, value, path_ + std::move(segment));
}

// Catches misspelt keys, which an optional getter would otherwise pass over in favour of its
// fallback. It does not require the listed keys to be present.
void DataEntry::AllowKeys(std::initializer_list<std::string_view> keys) const {
  if (!IsObject()) Fail("wants an object, not " + Shown());
  for (const auto& [key, value] : value_->items()) {
    bool known = false;
    for (std::string_view k : keys) known = known || k == key;
    // The error is raised on the member, so its path names the key itself. At the top, where the
    // path is empty, the dot is left out.
    if (!known) Child(value, (path_.empty() ? "" : ".") + key).Fail("unknown key");
  }
}

bool DataEntry::IsObject() const {
  return value_->is_object();
}
bool DataEntry::IsList() const {
  return value_->is_array();
}
bool DataEntry::IsNumber() const {
  return value_->is_number();
}
bool DataEntry::IsString() const {
  return value_->is_string();
}
bool DataEntry::IsBool() const {
  return value_->is_boolean();
}

// Answers false for a value that is not an object, where Find would fail.
bool DataEntry::Has(const std::string& key) const {
  return value_->is_object() && value_->contains(key);
}

size_t DataEntry::size() const {
  // The JSON library counts a plain number or text as size 1; here only lists and objects have a
  // size.
  return value_->is_array() || value_->is_object() ? value_->size() : 0;
}

// Empty only when the key is absent. A member holding null is still returned and then fails its
// type check, so null does not select a fallback.
std::optional<DataEntry> DataEntry::Find(const std::string& key) const {
  if (!IsObject()) Fail("wants an object, not " + Shown());
  auto it = value_->find(key);
  if (it == value_->end()) return std::nullopt;
  return Child(*it, (path_.empty() ? "" : ".") + key);
}

DataEntry DataEntry::At(const std::string& key) const {
  auto member = Find(key);
  // Fail throws, so the dereference below is reached only with a member.
  if (!member) Fail("needs \"" + key + "\"");
  return *member;
}

std::vector<DataEntry> DataEntry::Items() const {
  if (!IsList()) Fail("wants a list, not " + Shown());
  std::vector<DataEntry> items;
  for (size_t i = 0; i < value_->size(); ++i)
    items.push_back(Child((*value_)[i], "[" + std::to_string(i) + "]"));
  return items;
}

std::vector<DataEntry> DataEntry::List(const std::string& key) const {
  return At(key).Items();
}

std::vector<std::pair<std::string, DataEntry>> DataEntry::Members() const {
  if (!IsObject()) Fail("wants an object, not " + Shown());
  std::vector<std::pair<std::string, DataEntry>> members;
  for (const auto& [key, value] : value_->items())
    members.emplace_back(key, Child(value, (path_.empty() ? "" : ".") + key));
  return members;
}

// Both bounds are allowed. The comparison is written as a negated "inside the range" so that a
// NaN, which compares false, is refused as well.
double DataEntry::AsNumber(double min, double max) const {
  if (!value_->is_number() || !(value_->get<double>() >= min && value_->get<double>() <= max))
    Fail("wants " + Range(min, max) + ", not " + Shown());
  return value_->get<double>();
}

float DataEntry::AsFloat() const {
  if (!value_->is_number()) Fail("wants a number, not " + Shown());
  // Checked as a double before narrowing: 1e39 is a valid double but lies beyond the float range.
  if (!(std::fabs(value_->get<double>()) <= FLT_MAX)) Fail("is too large a number: " + Shown());
  return value_->get<float>();
}

// Accepts 3.0 as 3 and refuses 3.5. The range check comes first, so the cast cannot overflow.
int DataEntry::AsInt(int min, int max) const {
  double d = AsNumber(min, max);
  if (d != std::floor(d)) Fail("wants a whole number, not " + Shown());
  return static_cast<int>(d);
}

bool DataEntry::AsBool() const {
  if (!value_->is_boolean()) Fail("wants true or false, not " + Shown());
  return value_->get<bool>();
}

std::string DataEntry::AsString() const {
  if (!value_->is_string()) Fail("wants a text, not " + Shown());
  return value_->get<std::string>();
}

Vector3 DataEntry::AsVector3() const {
  if (!value_->is_array() || value_->size() != 3) Fail("wants [x, y, z], not " + Shown());
  auto items = Items();
  return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat()};
}

Color DataEntry::AsColor() const {
  if (!value_->is_array() || value_->size() < 3 || value_->size() > 4)
    Fail("wants [r, g, b] or [r, g, b, a], not " + Shown());
  auto items = Items();
  // Parts may exceed 1, up to 100; a missing fourth part means an alpha of 1.
  auto part = [&](size_t i) { return static_cast<float>(items[i].AsNumber(0, 100)); };
  return {part(0), part(1), part(2), items.size() == 4 ? part(3) : 1.0f};
}

float DataEntry::Number(const std::string& key, float min, float max) const {
  return static_cast<float>(At(key).AsNumber(min, max));
}
// The fallback covers only an absent key and is not held to the range itself; a present but wrong
// value still fails.
float DataEntry::Number(const std::string& key, float min, float max, float fallback) const {
  auto member = Find(key);
  return member ? static_cast<float>(member->AsNumber(min, max)) : fallback;
}
int DataEntry::Int(const std::string& key, int min, int max) const {
  return At(key).AsInt(min, max);
}
int DataEntry::Int(const std::string& key, int min, int max, int fallback) const {
  auto member = Find(key);
  return member ? member->AsInt(min, max) : fallback;
}
bool DataEntry::Bool(const std::string& key) const {
  return At(key).AsBool();
}
bool DataEntry::Bool(const std::string& key, bool fallback) const {
  auto member = Find(key);
  return member ? member->AsBool() : fallback;
}
std::string DataEntry::String(const std::string& key) const {
  return At(key).AsString();
}
std::string DataEntry::String(const std::string& key, const std::string& fallback) const {
  auto member = Find(key);
  return member ? member->AsString() : fallback;
}

// The match is exact, including case. The fallback is returned without being compared with the
// choices.
std::string DataEntry::OneOf(const std::string& key,
                             std::initializer_list<std::string_view> choices,
                             const std::string& fallback) const {
  auto member = Find(key);
  if (!member) return fallback;
  std::string value = member->AsString();
  std::string known;
  for (std::string_view c : choices) {
    if (c == value) return value;
    // Gathers the choices passed so far; the full list is needed only when none matches.
    known += (known.empty() ? "" : ", ") + std::string(c);
  }
  // Raised on the member, not on this entry, so the path points at the wrong value.
  member->Fail("wants one of " + known + ", not " + member->Shown());
}

Vector3 DataEntry::Vec3(const std::string& key) const {
  return At(key).AsVector3();
}
Vector3 DataEntry::Vec3(const std::string& key, Vector3 fallback) const {
  auto member = Find(key);
  return member ? member->AsVector3() : fallback;
}
Color DataEntry::ColorOf(const std::string& key) const {
  return At(key).AsColor();
}

}  // namespace tv
