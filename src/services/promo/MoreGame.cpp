/*
 * Adds a click listener at start that opens one fixed app's store page. With no image set, or no
 * Button on the image's object, no listener is added.
 */
#include "services/promo/MoreGame.h"

#include "core/Constant.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tv {

void MoreGame::Start() {
  if (!btn_mg) return;
  if (auto* button = btn_mg->gameObject().GetComponent<Button>()) {
    // A click can come long after Start, so the listener holds a Ref and tests it each time.
    Ref<MoreGame> self(this);
    button->AddListener([self] {
      if (self) self->OnClickMoregame(Constant::StoreLink(kApp));
    });
  }
}

void MoreGame::OnClickMoregame(std::string url) {
  Device::OpenURL(url);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<MoreGame>("MoreGame")
                                           .Field("btn_mg", &MoreGame::btn_mg)
                                           .Op("OnClickMoregame", &MoreGame::OnClickMoregame);
}  // namespace

}  // namespace tv
