#pragma once

#include "modes/derby/PlayerDerbyScript.h"
#include "platform/task/Co.h"

namespace tv {

class DerbyModeOnlineManager;

// The player's car in the online match: the derby player car with a point above it that a
// launched rocket climbs to, a health bar that keeps its colour, and the safe zone's damage
// with the red screen-edge warning while the car is outside it.
class PlayerDerbyOnlineScript : public PlayerDerbyScript {
 public:
  static constexpr int kZoneDamage = 10;

  Ref<Transform> posRocketUp;
  bool checkMinusBlood = false;  // outside the safe zone, its damage loop running
  CoId minusBloodLoop = 0;
  float timeNextMinusBlood = 3;  // s between the zone's hits

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Co MinusBlood();
  void HitDameBoxWarning();

 private:
  DerbyModeOnlineManager* match() const;
};

}  // namespace tv
