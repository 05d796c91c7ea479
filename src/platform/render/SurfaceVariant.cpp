/*
 * Reduces a surface's draw options to one canonical form, from which both the program key and the
 * shader's #define lines are made, so equal keys give equal code.
 */
#include "platform/render/SurfaceVariant.h"

#include <algorithm>

namespace tv {

SurfaceVariant SurfaceVariant::Normalised() const {
  SurfaceVariant v = *this;
  // Rounds down to a supported count: 3 becomes 1, 7 becomes 4.
  v.shadowTaps = v.shadowTaps >= 4 ? 4 : v.shadowTaps > 0 ? 1 : 0;
  v.fog = std::clamp(v.fog, 0, 3);
  if (v.unlit) {
    v.shadowTaps = 0;
    v.reflection = ReflectionSource::None;
    v.specular = false;
  }
  return v;
}

unsigned SurfaceVariant::Key() const {
  SurfaceVariant v = Normalised();
  // Four taps are stored as 2 to fit two bits. Textured, four taps and linear fog alone give 256 +
  // 4 + 32 = 292.
  unsigned taps = v.shadowTaps == 4 ? 2u : static_cast<unsigned>(v.shadowTaps);
  return (v.unlit ? 1u : 0u) | taps << 1 | static_cast<unsigned>(v.reflection) << 3 |
         static_cast<unsigned>(v.fog) << 5 | (v.specular ? 1u : 0u) << 7 |
         (v.textured ? 1u : 0u) << 8;
}

std::string SurfaceVariant::Defines() const {
  SurfaceVariant v = Normalised();
  auto line = [](const char* name, int value) {
    return std::string("#define ") + name + " " + std::to_string(value) + "\n";
  };
  return line("UNLIT", v.unlit ? 1 : 0) + line("TEXTURED", v.textured ? 1 : 0) +
         line("SHADOW_TAPS", v.shadowTaps) + line("REFLECTION", static_cast<int>(v.reflection)) +
         line("FOG", v.fog) + line("SPECULAR", v.specular ? 1 : 0);
}

}  // namespace tv
