#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"

namespace tv {

// The graphics row of a settings panel (the menu's and every level's pause popup): LOW, MEDIUM,
// HIGH and AUTO, with the player's choice lit. A choice is stored and drawn at once; AUTO
// follows the device-memory rule of the scene's level controller, given as `roomyLevel` (more
// than 1024 MB) and `smallLevel`; the menu takes the stunt levels' rule. A level the run fixed
// on the command line stays whatever is chosen, and the choice is still stored.
class QualityButtons : public Behaviour {
 public:
  Ref<Image> lowIMG, mediumIMG, highIMG, autoIMG;
  Color colorSelect{0.96f, 0.55f, 0.12f, 1};
  Color colorUnSelect{0.36f, 0.39f, 0.46f, 0.6f};
  int roomyLevel = 4, smallLevel = 2;

  // Each time the panel opens: the stored choice, lit.
  void OnEnable() override;
  // `choice` is a QualityChoice by number: 0 auto, 1 low, 2 medium, 3 high; others are ignored.
  void ChooseQuality(int choice);

 private:
  void Highlight();
};

}  // namespace tv
