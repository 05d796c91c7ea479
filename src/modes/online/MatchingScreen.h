#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace tv {

class ProfileCar;

// The matching screen's list of the players who have joined so far: it shows the scoreboard's
// cards in their order, one slot each, and how many of the slots are filled.
class MatchingScreen : public Behaviour {
 public:
  Ref<Transform> scoreboard;           // the cards to show
  std::vector<Ref<ProfileCar>> slots;  // hidden until a card fills them
  Ref<Text> textCount;                 // "3 / 6"

  void Update() override;
};

}  // namespace tv
