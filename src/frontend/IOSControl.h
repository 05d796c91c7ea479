#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace tv {

// A one-line message on screen for a second, for any service that has something short to say.
// The first copy lives for the whole run.
class IOSControl : public Behaviour {
 public:
  static inline Ref<IOSControl> instance;
  Ref<Text> textNoti;

  void Awake() override;
  void ShowMessage(const std::string& msg);
  void Hide();
};

}  // namespace tv
