#include "core/GraphicsQuality.h"

#include "platform/device/Device.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/KeyValueStore.h"

namespace tv {

namespace {
// The fixed choices: the fastest level with no shadows, the level small devices get, and the
// one the stunt levels pick on an ordinary machine.
constexpr int kLowLevel = 0, kMediumLevel = 2, kHighLevel = 4;
}  // namespace

bool GraphicsQuality::IsChoice(int value) {
  return value >= static_cast<int>(QualityChoice::Auto) &&
         value <= static_cast<int>(QualityChoice::High);
}

QualityChoice GraphicsQuality::Stored() {
  int stored = KeyValueStore::GetInt(Key, static_cast<int>(QualityChoice::Auto));
  return IsChoice(stored) ? static_cast<QualityChoice>(stored) : QualityChoice::Auto;
}

void GraphicsQuality::Store(QualityChoice choice) {
  KeyValueStore::SetInt(Key, static_cast<int>(choice));
}

int GraphicsQuality::LevelFor(QualityChoice choice, int memoryMB, int roomyLevel, int smallLevel) {
  switch (choice) {
    case QualityChoice::Low:
      return kLowLevel;
    case QualityChoice::Medium:
      return kMediumLevel;
    case QualityChoice::High:
      return kHighLevel;
    case QualityChoice::Auto:
      break;
  }
  return memoryMB > 1024 ? roomyLevel : smallLevel;
}

void GraphicsQuality::Apply(int roomyLevel, int smallLevel) {
  const DeviceState& device = Device::state();
  QualitySettings::SetQualityLevel(device.fixedQualityLevel.value_or(
      LevelFor(Stored(), device.systemMemorySize, roomyLevel, smallLevel)));
}

}  // namespace tv
