#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

// The start screen that stands in for the menu: it plays a scene in its mode, as the menu's
// mode buttons would.
class StartScreen : public Behaviour {
 public:
  void Play(const std::string& scene);
};

}  // namespace tv
