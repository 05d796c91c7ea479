/*
 * Fills a scoreboard card in CallStart and turns on its wreck mark in CallDestroy.
 */
#include "modes/online/ProfileCar.h"

#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"

namespace tv {

void ProfileCar::CallStart(const std::string& name, std::shared_ptr<Sprite> sprite) {
  // The flag and the name are each skipped when their widget is not set. A null sprite is still
  // assigned, replacing the former flag.
  if (imageFlag) imageFlag->sprite = std::move(sprite);
  if (textName) textName->text = name;
  // Clears a mark left by an earlier CallDestroy, so a refilled card starts unmarked.
  Show(imageDestroy, false);
}

void ProfileCar::CallDestroy() {
  Show(imageDestroy, true);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<ProfileCar>("ProfileCar")
                                           .Field("textName", &ProfileCar::textName)
                                           .Field("imageFlag", &ProfileCar::imageFlag)
                                           .Field("imageDestroy", &ProfileCar::imageDestroy)
                                           .Op("CallStart", &ProfileCar::CallStart)
                                           .Op("CallDestroy", &ProfileCar::CallDestroy);
}  // namespace

}  // namespace tv
