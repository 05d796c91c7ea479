/*
 * Parses JSON text into a value tree while tracking which entry is being read. Read loads the
 * bytes and hands them to Parse, which runs nlohmann's SAX parser over a Builder; its callbacks
 * attach each value to the innermost open object or list. Faults leave as DataError exceptions
 * from inside the callbacks, so Parse returns a DataFile only once the whole text was accepted.
 * root() then hands out an entry pointing into that tree.
 */
#include "platform/data/DataFile.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tv {

namespace {
using Json = nlohmann::json;

// Builds the value while keeping the path to where the parser is, so that a fault the parser
// finds (a number too large, a key given twice) names its entry.
class Builder : public nlohmann::json_sax<Json> {
 public:
  explicit Builder(const std::filesystem::path& file) : file_(file) {}
  Json root;

  bool null() override { return Add(nullptr); }
  bool boolean(bool v) override { return Add(v); }
  bool number_integer(number_integer_t v) override { return Add(v); }
  bool number_unsigned(number_unsigned_t v) override { return Add(v); }
  bool number_float(number_float_t v, const string_t&) override { return Add(v); }
  bool string(string_t& v) override { return Add(v); }
  bool binary(binary_t& v) override { return Add(Json::binary(v)); }
  bool start_object(std::size_t) override { return Open(Json::object()); }
  bool start_array(std::size_t) override { return Open(Json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    // Checked before the value arrives, because Place would silently overwrite the first one. key_
    // is set before the throw so that Where() names the repeated key.
    if (open_.back().value->contains(k)) {
      key_ = k;
      throw DataError(file_, Where(), "is given twice");
    }
    key_ = k;
    return true;
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::json::exception& e) override {
    std::string why = e.what();
    // nlohmann's texts start with "[json.exception.parse_error.101] ".
    if (auto cut = why.find("] "); cut != std::string::npos) why = why.substr(cut + 2);
    throw DataError(file_, Where(),
                    "not valid JSON at byte " + std::to_string(position) + ": " + why);
  }

 private:
  // An open container and its own path. The pointer stays good because the parent gains no further
  // element until this one closes.
  struct Frame {
    Json* value;
    std::string path;
  };

  std::string Where() const {
    if (open_.empty()) return "";
    const Frame& top = open_.back();
    // The value being read is not in the list yet, so the size is its index: with two elements
    // placed, the third reads as "track[2]".
    if (top.value->is_array()) return top.path + "[" + std::to_string(top.value->size()) + "]";
    return top.path + (top.path.empty() ? "" : ".") + key_;
  }
  Json* Place(Json v) {
    if (open_.empty()) {
      root = std::move(v);
      return &root;
    }
    Json& top = *open_.back().value;
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    return &(top[key_] = std::move(v));
  }
  bool Add(Json v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Json v) {
    // Taken before Place, which would grow an enclosing list and shift the index by one.
    std::string path = Where();
    open_.push_back({Place(std::move(v)), std::move(path)});
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  const std::filesystem::path& file_;
  std::vector<Frame> open_;
  std::string key_;
};
}  // namespace

DataFile DataFile::Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataError(file, "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw DataError(file, "cannot be read");
  return Parse(file, text.str());
}

DataFile DataFile::Parse(const std::filesystem::path& file, std::string_view text) {
  Builder builder(file);
  // The result needs no check: the callbacks return true or throw.
  Json::sax_parse(text, &builder);
  DataFile out;
  out.file_ = std::make_shared<const std::filesystem::path>(file);
  out.json_ = std::make_shared<const Json>(std::move(builder.root));
  return out;
}

DataEntry DataFile::root() const {
  return DataEntry(*file_, *json_);
}

}  // namespace tv
