#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

class Image;

// A fixed more-games button: opens the store page of one other app of ours.
class MoreGame : public Behaviour {
 public:
  static constexpr const char* kApp = "io.tarvelo.offroad";
  Ref<Image> btn_mg;

  void Start() override;
  void OnClickMoregame(std::string url);
};

}  // namespace tv
