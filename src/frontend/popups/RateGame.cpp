/*
 * Lights the stars of a rating popup and closes it shortly after a tap. It starts with no star
 * lit; a tap lights the row up to the chosen star and starts a coroutine that waits, opens the
 * store page for a top rating and hides the popup.
 */
#include "frontend/popups/RateGame.h"

#include "core/InstanceConventions.h"
#include "core/StorePage.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void RateGame::Awake() {
  instance::FirstWinsPersistentKeepLater(instance, *this);
}

void RateGame::Start() {
  Light(0);
}

// Entries below count turn gold and the others get starFail: 3 lights entries 0, 1 and 2, and 0
// clears the row.
void RateGame::Light(int count) {
  for (size_t i = 0; i < star.size(); ++i)
    if (Image* image = star[i].get())
      image->sprite = static_cast<int>(i) < count ? starGold : starFail;
}

void RateGame::ButtonStar(int index) {
  Light(index);
  StartCoroutine(OpenRateGame(index));
}

Co RateGame::OpenRateGame(int index) {
  co_await WaitRealtime(1);
  // Taps count from 1, so of the five stars just the last one passes.
  if (index > 4) StorePage::Open();
  OpenPopUp(false);
}

void RateGame::OpenPopUp(bool check) {
  if (main) main->SetActive(check);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<RateGame>("RateGame")
                                           .Instance([] { return RateGame::instance.get(); })
                                           .Field("star", &RateGame::star)
                                           .Field("starGold", &RateGame::starGold)
                                           .Field("starFail", &RateGame::starFail)
                                           .Field("main", &RateGame::main)
                                           .Op("ButtonStar", &RateGame::ButtonStar)
                                           .Op("OpenPopUp", &RateGame::OpenPopUp)
                                           .Op("OpenRateGame", &RateGame::OpenRateGame);
}  // namespace

}  // namespace tv
