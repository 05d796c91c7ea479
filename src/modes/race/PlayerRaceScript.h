#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

class CarController;
class RaceModeIGM;
class Rigidbody;

// The race car's view of the course: deadly zones, coins (each moves the respawn point to its
// checkpoint), bumps with opponents and the raised-camera zones. Every respawn costs a life;
// none happens once the race is over.
class PlayerRaceScript : public Behaviour {
 public:
  Ref<CarController> carscript;
  Ref<RaceModeIGM> managerScript;
  Ref<Rigidbody> RB;
  Ref<Transform> PathGroup;
  std::vector<Ref<Transform>> path;  // every checkpoint below PathGroup, depth first
  Ref<Transform> PosReset;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void Respawn();

 private:
  bool finished() const;
};

}  // namespace tv
