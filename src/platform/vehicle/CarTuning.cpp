/*
 * Looks up a car tuning by name among the current engine's assets.
 */
#include "platform/vehicle/CarTuning.h"

#include "platform/app/Engine.h"

namespace tv {

std::shared_ptr<CarTuning> AssetTraits<CarTuning>::Load(const std::string& name) {
  return Engine::Current().FindAsset<CarTuning>(name);
}

}  // namespace tv
