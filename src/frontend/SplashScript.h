#pragma once

#include "platform/core/Behaviour.h"
#include "platform/task/Co.h"

namespace tv {

// A plain splash: the busy indicator turns while the menu loads, a second after the start.
class SplashScript : public Behaviour {
 public:
  void Awake() override;
  void Start() override;
  void MenuLoadCall();

 private:
  Co Load();
};

}  // namespace tv
