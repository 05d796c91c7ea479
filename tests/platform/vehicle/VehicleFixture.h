#pragma once

#include <memory>
#include <string>

#include "content/SceneCatalog.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Prefab.h"
#include "platform/vehicle/PlayerCarInput.h"
#include "support/SceneTestContext.h"

namespace tv::test {

// A flat ground 2 km across, with the game's own car templates to place on it.
class VehicleWorld {
 public:
  VehicleWorld() {
    catalog_->Install(ctx.engine());
    GameObject* ground = ctx.makeObject("Ground");
    ground->transform().localPosition = {0, -0.5f, 0};
    ground->AddComponent<BoxCollider>()->size = {2000, 1, 2000};
  }
  GameObject* Car(const std::string& model, Vector3 at = {0, 1.2f, 0}, float heading = 0) {
    return Instantiate(*AssetTraits<Prefab>::Load("cars/" + model), at,
                       Quaternion::Euler(0, heading, 0));
  }
  // A car with the player's input, settled on its wheels for a second.
  GameObject* PlayerCar(const std::string& model);
  GameObject* Wall(std::string name, Vector3 at, Vector3 size) {
    GameObject* wall = ctx.makeObject(std::move(name));
    wall->transform().localPosition = at;
    wall->AddComponent<BoxCollider>()->size = size;
    return wall;
  }
  InputState& input() { return ctx.engine().input(); }
  // The player's car driving flat out, from a standstill, for `seconds`.
  void FlatOut(double seconds) {
    input().Press(Key::Gas);
    ctx.step(seconds);
  }

  SceneTestContext ctx;

 private:
  std::shared_ptr<const SceneCatalog> catalog_ = SceneCatalog::Load(TARVELO_SOURCE_DATA_DIR);
};

inline GameObject* VehicleWorld::PlayerCar(const std::string& model) {
  GameObject* car = Car(model);
  car->AddComponent<PlayerCarInput>();
  ctx.step(1);
  return car;
}

}  // namespace tv::test
