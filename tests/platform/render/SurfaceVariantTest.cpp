/*
 * Checks that the key of a surface variant and the defines it generates stand for each other one
 * to one, and that settings with no effect are normalised away. The first test walks every
 * combination of a set of values. The others look at unlit surfaces and at values out of range.
 */
#include "platform/render/SurfaceVariant.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace tv {
namespace {

// Gives 2 * 2 * 3 * 4 * 4 * 2 = 384 combinations, more than there are distinct programs, since
// unlit ones ignore several settings.
std::vector<SurfaceVariant> EveryVariant() {
  std::vector<SurfaceVariant> all;
  for (bool unlit : {false, true})
    for (bool textured : {false, true})
      for (int taps : {0, 1, 4})
        for (auto reflection : {ReflectionSource::None, ReflectionSource::Projected,
                                ReflectionSource::Cube, ReflectionSource::Sky})
          for (int fog = 0; fog < 4; ++fog)
            for (bool specular : {false, true})
              all.push_back({unlit, textured, taps, reflection, fog, specular});
  return all;
}

// Two draws share a compiled program exactly when they need the same code.
TEST(SurfaceVariantTest, TheKeyTellsApartExactlyTheVariantsWhoseCodeDiffers) {
  std::map<unsigned, std::string> byKey;
  std::map<std::string, unsigned> byDefines;
  // emplace leaves an existing entry alone and returns it, so each variant is compared with the
  // first one seen under the same key, and then under the same defines.
  for (const SurfaceVariant& v : EveryVariant()) {
    std::string defines = v.Defines();
    auto [key, newKey] = byKey.emplace(v.Key(), defines);
    EXPECT_EQ(key->second, defines) << "one key, two programs";
    auto [code, newCode] = byDefines.emplace(defines, v.Key());
    EXPECT_EQ(code->second, v.Key()) << "one program under two keys:\n" << defines;
  }
  EXPECT_EQ(byKey.size(), byDefines.size());
}

TEST(SurfaceVariantTest, AnUnlitSurfacePaysForNoLightShadowOrReflection) {
  // The lamp asks for shadows, a reflection and specular light, yet must share the plain surface's
  // key. Fog and texture still count when unlit.
  SurfaceVariant lamp{true, true, 4, ReflectionSource::Projected, 2, true};
  SurfaceVariant plain{true, true, 0, ReflectionSource::None, 2, false};
  EXPECT_EQ(lamp.Key(), plain.Key());
  std::string defines = lamp.Defines();
  for (const char* line : {"#define UNLIT 1\n", "#define SHADOW_TAPS 0\n", "#define REFLECTION 0\n",
                           "#define FOG 2\n", "#define TEXTURED 1\n", "#define SPECULAR 0\n"})
    EXPECT_NE(defines.find(line), std::string::npos) << line << "in\n" << defines;
}

TEST(SurfaceVariantTest, ShadowTapsAndFogModesOutOfRangeFallToTheNearestKnown) {
  struct Case {
    int taps, fog;
    const char* tapsLine;
    const char* fogLine;
  };
  // The known tap counts are 0, 1 and 4, so 2 falls to 1, the closer one, and 9 to 4. Fog stays
  // within 0 to 3, so 7 becomes 3 and -2 becomes 0.
  for (Case c : {Case{2, 0, "#define SHADOW_TAPS 1\n", "#define FOG 0\n"},
                 Case{9, 7, "#define SHADOW_TAPS 4\n", "#define FOG 3\n"},
                 Case{-1, -2, "#define SHADOW_TAPS 0\n", "#define FOG 0\n"}}) {
    SurfaceVariant v;
    v.shadowTaps = c.taps;
    v.fog = c.fog;
    std::string defines = v.Defines();
    EXPECT_NE(defines.find(c.tapsLine), std::string::npos) << c.taps << " taps:\n" << defines;
    EXPECT_NE(defines.find(c.fogLine), std::string::npos) << "fog " << c.fog << ":\n" << defines;
  }
}

}  // namespace
}  // namespace tv
