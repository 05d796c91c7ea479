#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

namespace tv {

// A line or block of UI text.
class Text : public Behaviour {
 public:
  std::string text;
  Color color;
  int fontSize = 24;  // reference-canvas units
};

}  // namespace tv
