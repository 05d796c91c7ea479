#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace tv {

class Sprite;

// A UI picture: a sprite tinted by a colour, optionally only partly filled.
class Image : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  float fillAmount = 1;  // 0..1
};

}  // namespace tv
