#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace tv {

class CarController;
class IngameManager;
class Rigidbody;

// The stunt car's view of the track: the finish, the deadly zones, the coins and the raised-
// camera zones. It keeps the checkpoint the car goes back to after a fall, which each coin
// moves to its own checkpoint, and charges a life for every respawn.
class PlayerScript : public Behaviour {
 public:
  Ref<CarController> carscript;
  Ref<IngameManager> managerScript;
  Ref<Rigidbody> RB;
  Ref<Transform> PathGroup;
  std::vector<Ref<Transform>> path;  // the checkpoints
  Ref<Transform> PosReset;
  bool winGame = false;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;
  void Respawn();

 private:
  void PutBack();
};

}  // namespace tv
