#pragma once

#include <string>

#include "modes/derby/aiDerbyScript.h"

namespace tv {

class DerbyModeOnlineManager;

// An opponent of the online match: the derby opponent with an id (its scoreboard card) and a
// shown name, that also rams and is rammed by the other opponents, takes health, coins and
// rocket pickups (for nobody's reward), takes two hits from one rocket, and loses health
// outside the shrinking safe zone.
class AIDerbyOnlineScript : public aiDerbyScript {
 public:
  static constexpr int kZoneDamage = 10;

  int IDAICar = 0;
  std::string nameCar = "Vorak";
  bool checkMinusBlood = false;  // outside the safe zone, its damage loop running
  float timeNextMinusBlood = 3;  // s between the zone's hits

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  Co MinusBlood();
  void HitDameBoxWarning();
  void CheckExplodeCarAI();

 protected:
  bool Rammed(const Collision& collision) const override;
  bool NamedRamsOnly() const override { return false; }
  void ReportWreck() override;

 private:
  DerbyModeOnlineManager* match() const;
  void TakeHealth(GameObject& pickup);

  CoId zoneLoop_ = 0;
};

}  // namespace tv
