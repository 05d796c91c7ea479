#include "platform/render/QualitySettings.h"

#include <algorithm>
#include <array>

#include "platform/device/Device.h"

namespace tv {

namespace {
const std::array<QualityLevel, QualitySettings::kLevels> kLevelTable = {{
    {"Fastest", 0, 0, 150, false, 0, 0.5f, 0.5f, false},
    {"Fast", 512, 30, 200, false, 0, 0.75f, 0.5f, false},
    {"Simple", 512, 40, 300, false, 2},
    // A software rasteriser pays for every texel of the map each frame: the middle levels keep
    // about seven centimetres a texel over a little less ground rather than a larger map.
    {"Good", 768, 45, 400, false, 4},
    {"Beautiful", 768, 50, 500, false, 4},
    {"Fantastic", 2048, 80, 800, true, 4},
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

QualityLevel OnSoftwareRasteriser(const QualityLevel& level) {
  QualityLevel drawn = level;
  drawn.antiAliasing = 0;
  drawn.softShadows = false;
  drawn.shadowResolution = std::min(level.shadowResolution, kSoftwareShadowMap);
  return drawn;
}

}  // namespace tv
