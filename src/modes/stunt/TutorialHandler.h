#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tv {

// The first-level tutorial: text steps with a picture each, over a frozen game, once per
// install. Each step also names its keys: the hint in `keyHints` shows in `hintField` (with
// the one in `padHints` while a gamepad is plugged in), and pressing one of the step's keys in
// `stepKeys` (names separated by blanks, "Left Right") goes on as Next does.
class TutorialHandler : public Behaviour {
 public:
  std::vector<std::string> textToShow;
  std::vector<Ref<GameObject>> objectsToShow;  // entry i goes with text i
  int index = 0;
  Ref<Text> textField;
  Ref<Text> hintField;
  std::vector<std::string> stepKeys;
  std::vector<std::string> keyHints;
  std::vector<std::string> padHints;

  void Start() override;
  void Update() override;
  void next();

 private:
  Co Begin();
  void ShowStep();
  void ShowText();
  void HideAll();

  bool showing_ = false;
};

}  // namespace tv
