/*
 * Removes the ad button from the starting message and slides the remaining button to the middle in
 * its place. HintBtnAds does both, and either button may be unassigned.
 */
#include "modes/stunt/StartingMessage.h"

#include "core/InstanceConventions.h"
#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void StartingMessage::Awake() {
  instance::FirstWins(instance, *this);
}

void StartingMessage::HintBtnAds() {
  if (btnAds) btnAds->SetActive(false);
  if (!btnGotit) return;
  Vector3 to = btnGotit->transform().localPosition;
  // Only x changes, so a button at (-180, 40, 0) slides to (0, 40, 0) and keeps its height.
  to.x = 0;
  Engine::Current().tweener().MoveLocal(btnGotit->transform(), to, 0.5f);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<StartingMessage>("StartingMessage")
                                           .Instance([] { return StartingMessage::instance.get(); })
                                           .Field("btnGotit", &StartingMessage::btnGotit)
                                           .Field("btnAds", &StartingMessage::btnAds)
                                           .Op("HintBtnAds", &StartingMessage::HintBtnAds);
}  // namespace

}  // namespace tv
