/*
 * Closes the privacy dialogue on each of its three answers and, for the third, goes on to open the
 * configured page. Neither yes nor no is stored, so those two have the same effect here.
 */
#include "frontend/popups/PrivacyPolicy.h"

#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void PrivacyPolicy::Hide() {
  if (privacyPolicyDialogue) privacyPolicyDialogue->SetActive(false);
}

void PrivacyPolicy::yesClicked() {
  Hide();
}

void PrivacyPolicy::noClicked() {
  Hide();
}

void PrivacyPolicy::showPrivacyClicked() {
  Hide();
  // An empty address is logged and never reaches the browser; the dialogue is already closed by
  // then.
  const std::string& url = Engine::Current().config().settings.privacyPolicyUrl;
  if (url.empty())
    Debug::Log("privacy policy: no page to open (privacy_policy_url is not set)");
  else
    Device::OpenURL(url);
}

void PrivacyPolicy::check() {
  Debug::Log("here");
}

namespace {
using P = PrivacyPolicy;
[[maybe_unused]] const auto kReflect =
    Reflect<PrivacyPolicy>("PrivacyPolicy")
        .Field("privacyPolicyDialogue", &P::privacyPolicyDialogue)
        .Op("yesClicked", &P::yesClicked)
        .Op("noClicked", &P::noClicked)
        .Op("showPrivacyClicked", &P::showPrivacyClicked)
        .Op("check", &P::check);
}  // namespace

}  // namespace tv
