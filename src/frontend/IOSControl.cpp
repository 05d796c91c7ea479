/*
 * Shows a short text on a label and schedules its removal. Awake settles which copy is the shared
 * instance, and ShowMessage and Hide then switch the label's object on and off.
 */
#include "frontend/IOSControl.h"

#include "platform/reflect/Reflect.h"

namespace tv {

void IOSControl::Awake() {
  // A later copy removes only itself and leaves the first one showing the messages.
  if (instance && instance.get() != this) {
    Destroy(this);
    return;
  }
  instance = this;
  DontDestroyOnLoad(&gameObject());
}

void IOSControl::ShowMessage(const std::string& msg) {
  // Without a label the message is dropped.
  if (!textNoti) return;
  textNoti->gameObject().SetActive(true);
  textNoti->text = msg;
  Invoke([this] { Hide(); }, 1, "Hide");
}

// Also callable by name through reflection, so it checks the label itself.
void IOSControl::Hide() {
  if (textNoti) textNoti->gameObject().SetActive(false);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<IOSControl>("IOSControl")
                                           .Instance([] { return IOSControl::instance.get(); })
                                           .Field("textNoti", &IOSControl::textNoti)
                                           .Op("ShowMessage", &IOSControl::ShowMessage)
                                           .Op("Hide", &IOSControl::Hide);
}  // namespace

}  // namespace tv
