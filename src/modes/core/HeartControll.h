#pragma once

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

namespace tv {

// A heart that drops into place.
class HeartControll : public Behaviour {
 public:
  float height = 50;  // UI units above its place it starts from
  float time = 5;     // s of the drop

  void CallStart(Vector3 pos);
  void CallDistroy();
};

}  // namespace tv
