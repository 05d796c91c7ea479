/*
 * Keeps the sky popup's buttons and marks in step with the unlock flags in the key-value store.
 * Opening the popup and finishing a rewarded video both end in the same refresh, which reads the
 * flags again, so the widgets hold no state of their own. A tap passes a range check and the ad
 * request before its flag is written.
 */
#include "frontend/popups/PopSkybox.h"

#include <string>

#include "core/GameManager.h"
#include "core/InstanceConventions.h"
#include "frontend/menu/UIManager.h"
#include "platform/reflect/Reflect.h"
#include "platform/store/KeyValueStore.h"
#include "services/ads/AdRequest.h"

namespace tv {

namespace {

int SkyCount() {
  return static_cast<int>(UIManager::Instance()->Skyboxes.size());
}

// A list shorter than the number of skies, or an empty slot in it, is passed over; index must not
// be negative.
void Show(const std::vector<Ref<GameObject>>& objects, int index, bool on) {
  if (index < static_cast<int>(objects.size()))
    if (GameObject* object = objects[static_cast<size_t>(index)].get()) object->SetActive(on);
}

}  // namespace

void PopSkybox::Awake() {
  instance::FirstWins(instance, *this);
}

void PopSkybox::CallStart() {
  CheckBtn();
}

void PopSkybox::CheckBtn() {
  // Starts at 2 because the first two skies have no lock: with five skies it visits 2, 3 and 4.
  for (int i = 2; i < SkyCount(); ++i) {
    bool unlocked = KeyValueStore::GetInt(GameManager::Skybox + std::to_string(i), 0) != 0;
    Show(btnAds, i, !unlocked);
    Show(imgClaim, i, unlocked);
    Show(imgSkyboxClaim, i, unlocked);
  }
}

void PopSkybox::WatchAdsGetSkybox(int number) {
  if (number <= 1 || number >= SkyCount()) return;
  // The popup may be gone when the video ends, so the callback tests a Ref.
  Ref<PopSkybox> self(this);
  AdRequest::Rewarded("Ads_Get_Skybox", [self, number] {
    if (self) self->WatchAdsGetSkyboxSuccess(number);
  });
}

void PopSkybox::WatchAdsGetSkyboxSuccess(int number) {
  KeyValueStore::SetInt(GameManager::Skybox + std::to_string(number), 1);
  CheckBtn();
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<PopSkybox>("PopSkybox")
                                           .Instance([] { return PopSkybox::instance.get(); })
                                           .Field("btnAds", &PopSkybox::btnAds)
                                           .Field("imgClaim", &PopSkybox::imgClaim)
                                           .Field("imgSkyboxClaim", &PopSkybox::imgSkyboxClaim)
                                           .Op("CallStart", &PopSkybox::CallStart)
                                           .Op("WatchAdsGetSkybox", &PopSkybox::WatchAdsGetSkybox);
}  // namespace

}  // namespace tv
