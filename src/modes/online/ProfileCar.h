#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace tv {

class Sprite;

// One card of the online match's scoreboard: a participant's name and flag, and the mark that
// shows once that participant's car is wrecked.
class ProfileCar : public Behaviour {
 public:
  Ref<Text> textName;
  Ref<Image> imageFlag;
  Ref<GameObject> imageDestroy;

  void CallStart(const std::string& name, std::shared_ptr<Sprite> sprite);
  void CallDestroy();
};

}  // namespace tv
