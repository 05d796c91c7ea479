#pragma once

#include <set>

#include "platform/core/Behaviour.h"

namespace tv {

class RaceModeIGM;

// The finish trigger of a race: tells the race controller the place of each car that crosses
// it. `position` is the place handed to the next car; every opponent moves it on by one.
class FinishLine : public Behaviour {
 public:
  Ref<RaceModeIGM> GameMAnager;
  int position = 1;

  void Start() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  // A car's body and cabin cross one after the other: each car has one place.
  std::set<int> crossed_;
};

}  // namespace tv
