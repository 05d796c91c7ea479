#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/DataEntry.h"
#include "platform/math/Vector3.h"
#include "platform/render/Mesh.h"

namespace tv {

// How cars look, from data/carlooks.json: body parts around the car's origin (on the ground,
// between the wheels, facing +Z) and the four wheels.
//   {"looks": [{"name": "Sedan", "body": "CarBody_Red",
//               "wheel": {"diameter": 0.68, "width": 0.26, "model": "models/cars/Wheel.glb"},
//               "wheels": {"WheelFL": [x, y, z], "WheelFR": ..., "WheelRL": ..., "WheelRR": ...},
//               "model": "models/cars/Pickup.glb",
//               "parts": [{"name", "mesh", "size", "position", "rotation", "material"}]}]}
// The parts are primitives, or every mesh of the "model" file (a path from the folder of
// carlooks.json), each drawn with the game material its own material is named after; a look
// with a model may leave out "parts". A part whose material is "body" takes the car's own body
// material. The wheel's model is one metre across and one wide, stretched to the look's wheel.
struct CarLookData {
  struct Part {
    std::string name;
    MeshSpec mesh;
    std::shared_ptr<const Mesh> model;  // from the look's model file, instead of `mesh`
    Vector3 position, rotation;         // rotation as Euler degrees
    std::string material;
  };
  std::string name;
  std::string body;
  float wheelDiameter = 0.7f, wheelWidth = 0.25f;  // metres
  std::filesystem::path wheelModel;
  std::map<std::string, Vector3> wheels;  // wheel object name -> position
  std::vector<Part> parts;
};

class CarLookCatalog {
 public:
  static constexpr const char* kWheels[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};

  // Read once per file and kept; throws DataError naming the file, the look and the fault,
  // including material names that `materialExists` does not know.
  static const CarLookCatalog& Load(const std::filesystem::path& file,
                                    bool (*materialExists)(const std::string&));
  // The same checks on a file already read, without keeping it.
  static CarLookCatalog Parse(const DataEntry& root, bool (*materialExists)(const std::string&));
  const CarLookData* Find(std::string_view name) const;

 private:
  std::map<std::string, CarLookData, std::less<>> looks_;
};

}  // namespace tv
