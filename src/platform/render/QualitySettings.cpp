#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <array>

#include "platform/device/Device.h"

namespace tv {

namespace {
const std::array<QualityLevel, QualitySettings::kLevels> kLevelTable = {{
    {"Fastest", 0, 0, 150, false},
    {"Fast", 512, 40, 200, false},
    {"Simple", 1024, 50, 300, false},
    {"Good", 1024, 60, 400, false},
    {"Beautiful", 2048, 70, 500, false},
    {"Fantastic", 2048, 80, 800, true},
}};
}  // namespace

int QualitySettings::GetQualityLevel() {
  return std::clamp(Device::state().qualityLevel, 0, kLevels - 1);
}

void QualitySettings::SetQualityLevel(int level) {
  Device::state().qualityLevel = std::clamp(level, 0, kLevels - 1);
}

const QualityLevel& QualitySettings::Describe(int level) {
  return kLevelTable[static_cast<size_t>(std::clamp(level, 0, kLevels - 1))];
}

}  // namespace tv
