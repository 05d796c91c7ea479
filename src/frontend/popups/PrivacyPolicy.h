#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// The privacy dialogue: either answer closes it; the third button also opens the privacy page
// (the settings file's privacy_policy_url) in the browser.
class PrivacyPolicy : public Behaviour {
 public:
  Ref<GameObject> privacyPolicyDialogue;

  void yesClicked();
  void noClicked();
  void showPrivacyClicked();
  void check();

 private:
  void Hide();
};

}  // namespace tv
