#pragma once

#include <memory>
#include <string>

#include "content/SceneCatalog.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Prefab.h"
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
  GameObject* Wall(std::string name, Vector3 at, Vector3 size) {
    GameObject* wall = ctx.makeObject(std::move(name));
    wall->transform().localPosition = at;
    wall->AddComponent<BoxCollider>()->size = size;
    return wall;
  }
  InputState& input() { return ctx.engine().input(); }

  SceneTestContext ctx;

 private:
  std::shared_ptr<const SceneCatalog> catalog_ = SceneCatalog::Load(TARVELO_SOURCE_DATA_DIR);
};

}  // namespace tv::test
