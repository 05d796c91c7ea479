/*
 * Connects four image buttons to store pages and keeps their panels hidden at start and on each
 * scene change. Awake claims the shared instance, Start does the wiring, and the NextScene calls
 * only hide.
 */
#include "services/promo/PopMoreGame.h"

#include "core/Constant.h"
#include "core/InstanceConventions.h"
#include "platform/device/Device.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace tv {

void PopMoreGame::Awake() {
  instance::FirstWins(instance, *this);
}

void PopMoreGame::Start() {
  Ref<PopMoreGame> self(this);
  // The listener outlives Start, so it copies self and app rather than referring to locals.
  // Copying the bare pointer is enough because both app names are string constants. An image that
  // is unset or has no Button is skipped, and the other buttons still get wired.
  auto wire = [&](const Ref<Image>& image, const char* app) {
    if (!image) return;
    if (auto* button = image->gameObject().GetComponent<Button>())
      button->AddListener([self, app] {
        if (self) self->OnClickMoregame(Constant::StoreLink(app));
      });
  };
  wire(btn_mg1, kFirstApp);
  for (const Ref<Image>* image : {&btn_mg2, &btn_mg3, &btn_mg4}) wire(*image, kOtherApp);
  HideAll();
}

void PopMoreGame::OnClickMoregame(std::string url) {
  Device::OpenURL(url);
}

void PopMoreGame::HideAll() {
  // Unset panels are passed over, so a scene may fill fewer than four.
  for (const Ref<GameObject>* panel : {&moreGame1, &moreGame2, &moreGame3, &moreGame4})
    if (GameObject* p = panel->get()) p->SetActive(false);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<PopMoreGame>("PopMoreGame")
        .Instance([] { return PopMoreGame::instance.get(); })
        .Field("moreGame1", &PopMoreGame::moreGame1)
        .Field("moreGame2", &PopMoreGame::moreGame2)
        .Field("moreGame3", &PopMoreGame::moreGame3)
        .Field("moreGame4", &PopMoreGame::moreGame4)
        .Field("btn_mg1", &PopMoreGame::btn_mg1)
        .Field("btn_mg2", &PopMoreGame::btn_mg2)
        .Field("btn_mg3", &PopMoreGame::btn_mg3)
        .Field("btn_mg4", &PopMoreGame::btn_mg4)
        .Op("OnClickMoregame", &PopMoreGame::OnClickMoregame)
        .Op("NextSceneMainMenu", &PopMoreGame::NextSceneMainMenu)
        .Op("NextSceneStart", &PopMoreGame::NextSceneStart)
        .Op("NextSceneSelectMode", &PopMoreGame::NextSceneSelectMode);
}  // namespace

}  // namespace tv
