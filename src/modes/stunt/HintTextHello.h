#pragma once

#include "platform/core/Behaviour.h"

namespace tv {

// A greeting that goes away by itself after a few seconds.
class HintTextHello : public Behaviour {
 public:
  void Start() override;

 private:
  Co HideLater();
};

}  // namespace tv
