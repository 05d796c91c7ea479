#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tv {

// The first-level tutorial: text steps with a picture each, over a frozen game, once per
// install.
class TutorialHandler : public Behaviour {
 public:
  std::vector<std::string> textToShow;
  std::vector<Ref<GameObject>> objectsToShow;  // entry i goes with text i
  int index = 0;
  Ref<Text> textField;

  void Start() override;
  void next();

 private:
  Co Begin();
  void ShowStep();
  void HideAll();
};

}  // namespace tv
