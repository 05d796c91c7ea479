#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/vehicle/CarTuning.h"

namespace tv {

// The car models' handling: data/cars/base.json holds every value, each other file there
// ("Car_3.json") changes some of them for one model. A data folder without cars has none.
class CarCatalog {
 public:
  // Throws DataError naming the file and the fault.
  static std::shared_ptr<const CarCatalog> Load(const std::filesystem::path& dataRoot);

  std::shared_ptr<CarTuning> Find(const std::string& name) const;
  const std::map<std::string, std::shared_ptr<CarTuning>>& cars() const { return cars_; }

 private:
  std::map<std::string, std::shared_ptr<CarTuning>> cars_;
};

}  // namespace tv
