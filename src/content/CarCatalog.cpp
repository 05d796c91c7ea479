/*
 * Builds one handling record per car model by layering JSON files over each other. Load reads
 * base.json over the built-in CarTuning defaults, then gives every other .json file its own copy
 * of that base, so a model's file needs only the values it changes. Apply matches the names in a
 * file against the table from Keys, which supplies both the field to write and the range it must
 * fall in. The results are stored by file name without extension, which is the name Find expects.
 */
#include "content/CarCatalog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/data/DataEntry.h"
#include "platform/data/DataFile.h"

namespace tv {

namespace {

struct Key {
  const char* name;
  float CarTuning::*field;
  float min, max;  // what makes sense for a car
};

const std::vector<Key>& Keys() {
  static const std::vector<Key> keys = {
      {"mass", &CarTuning::mass, 100, 20000},
      {"topSpeed", &CarTuning::topSpeed, 10, 500},
      {"reverseSpeed", &CarTuning::reverseSpeed, 5, 200},
      {"acceleration", &CarTuning::acceleration, 0.5f, 50},
      {"brake", &CarTuning::brake, 0.5f, 60},
      {"grip", &CarTuning::grip, 0.1f, 10},
      {"steering", &CarTuning::steering, 5, 60},
      {"highSpeedSteering", &CarTuning::highSpeedSteering, 0, 1},
      {"wheelRadius", &CarTuning::wheelRadius, 0.1f, 2},
      {"suspensionRest", &CarTuning::suspensionRest, 0.05f, 2},
      {"suspensionTravel", &CarTuning::suspensionTravel, 0.01f, 2},
      {"suspensionStiffness", &CarTuning::suspensionStiffness, 1, 500},
      {"suspensionDamping", &CarTuning::suspensionDamping, 0, 100},
      {"suspensionCompression", &CarTuning::suspensionCompression, 0, 100},
      {"rollInfluence", &CarTuning::rollInfluence, 0, 1},
      {"centerOfMassHeight", &CarTuning::centerOfMassHeight, -3, 3},
  };
  return keys;
}

// Goes through what the file contains, not through the table, so a value the file leaves out keeps
// what `tuning` already held, and a misspelt name fails instead of being ignored.
void Apply(const DataEntry& values, CarTuning& tuning) {
  for (const auto& [name, value] : values.Members()) {
    auto key = std::find_if(Keys().begin(), Keys().end(),
                            [&name = name](const Key& k) { return name == k.name; });
    if (key == Keys().end()) value.Fail("unknown tuning value");
    tuning.*(key->field) = static_cast<float>(value.AsNumber(key->min, key->max));
  }
}

CarTuning FromFile(const std::filesystem::path& file, const CarTuning& base) {
  DataFile content = DataFile::Read(file);
  DataEntry root = content.root();
  root.AllowKeys({"tuning"});
  CarTuning tuning = base;
  Apply(root.At("tuning"), tuning);
  return tuning;
}

}  // namespace

std::shared_ptr<const CarCatalog> CarCatalog::Load(const std::filesystem::path& dataRoot) {
  auto catalog = std::make_shared<CarCatalog>();
  std::filesystem::path folder = dataRoot / "cars";
  if (!std::filesystem::is_directory(folder)) return catalog;
  CarTuning base = FromFile(folder / "base.json", CarTuning{});
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".json" && entry.path().stem() != "base")
      files.push_back(entry.path());
  // Directory order is unspecified; sorting makes the file reported first the same on each run
  // when several have faults.
  std::sort(files.begin(), files.end());
  for (auto& file : files) {
    auto tuning = std::make_shared<CarTuning>(FromFile(file, base));
    // Set after the base has been copied in, so Car_3.json yields a tuning named "Car_3".
    tuning->name = file.stem().string();
    catalog->cars_[tuning->name] = std::move(tuning);
  }
  return catalog;
}

// Null for an unknown name, and "base" counts as unknown. The tuning is shared and not const, so a
// change made through it reaches everyone holding the same model.
std::shared_ptr<CarTuning> CarCatalog::Find(const std::string& name) const {
  auto it = cars_.find(name);
  return it == cars_.end() ? nullptr : it->second;
}

}  // namespace tv
