/*
 * Asks the engine's settings for the store link of kApplicationId and has the device open it.
 */
#include "core/StorePage.h"

#include "platform/app/Engine.h"
#include "platform/device/Device.h"

namespace tv {

void StorePage::Open() {
  Device::OpenURL(Engine::Current().config().settings.StoreLink(kApplicationId));
}

}  // namespace tv
