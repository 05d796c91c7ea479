/*
 * Checks how the quality levels rank against each other, what a software rasteriser takes away
 * from them, and how the current level limits a camera's sight. The first two tests only read
 * level descriptions. The last one sets the current level, which is static state rather than part
 * of the camera, and reads the result back through the camera.
 */
#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(QualitySettingsTest, TheLevelsTheGamePicksBuySharperShadowsSmoothEdgesAndFartherSight) {
  const QualityLevel& low = QualitySettings::Describe(2);
  const QualityLevel& mid = QualitySettings::Describe(4);
  const QualityLevel& high = QualitySettings::Describe(5);
  EXPECT_GT(low.shadowResolution, 0);
  EXPECT_LT(low.shadowResolution, mid.shadowResolution);
  EXPECT_LE(mid.shadowResolution, high.shadowResolution);
  EXPECT_LT(low.drawDistance, mid.drawDistance);
  EXPECT_LT(mid.drawDistance, high.drawDistance);
  // The wide filter is the best level's alone (and never a software rasteriser's).
  EXPECT_FALSE(low.softShadows);
  EXPECT_FALSE(mid.softShadows);
  EXPECT_TRUE(high.softShadows);
  EXPECT_EQ(QualitySettings::Describe(0).shadowResolution, 0) << "the fastest level has none";
  // Anti-aliasing from the middle levels up.
  EXPECT_EQ(QualitySettings::Describe(0).antiAliasing, 0);
  EXPECT_GT(low.antiAliasing, 0);
  EXPECT_GE(mid.antiAliasing, low.antiAliasing);
}

TEST(QualitySettingsTest, ASoftwareRasteriserDropsOnlyWhatAGraphicsCardGetsForFree) {
  // Ground covered by one shadow map texel, up to a constant factor: the smaller it is, the
  // sharper the shadow. It divides by the resolution, so it suits only levels that have shadows.
  auto texel = [](const QualityLevel& q) {
    return q.shadowDistance / static_cast<float>(q.shadowResolution);
  };
  for (int level = 0; level < QualitySettings::kLevels; ++level) {
    const QualityLevel& chosen = QualitySettings::Describe(level);
    QualityLevel drawn = OnSoftwareRasteriser(chosen);
    SCOPED_TRACE(chosen.name);
    EXPECT_EQ(drawn.antiAliasing, 0);
    EXPECT_FALSE(drawn.softShadows);
    EXPECT_LE(drawn.shadowResolution, kSoftwareShadowMap);
    // Compares only whether there are shadows, since the resolution itself may be capped: a level
    // with none must not gain them, and a level with some must not lose them.
    EXPECT_EQ(drawn.shadowResolution > 0, chosen.shadowResolution > 0) << "shadows stay";
    EXPECT_EQ(drawn.shadowDistance, chosen.shadowDistance);
    EXPECT_EQ(drawn.drawDistance, chosen.drawDistance);
    EXPECT_EQ(drawn.renderScale, chosen.renderScale);
    EXPECT_EQ(drawn.reflectionScale, chosen.reflectionScale);
    EXPECT_EQ(drawn.liveCubemaps, chosen.liveCubemaps);
  }
  // The best level stays the best there: its shadows the sharpest and the farthest.
  QualityLevel best = OnSoftwareRasteriser(QualitySettings::Describe(5));
  QualityLevel next = OnSoftwareRasteriser(QualitySettings::Describe(4));
  EXPECT_LT(texel(best), texel(next));
  EXPECT_GT(best.shadowDistance, next.shadowDistance);
}

TEST(QualitySettingsTest, TheLevelCutsEveryCamerasFarPlane) {
  test::SceneTestContext ctx;
  auto* camera = ctx.makeObject("Main Camera")->AddComponent<Camera>();
  camera->farClipPlane = 1000;
  struct Case {
    int level;
    float far, expected;
  };
  // The smaller of the camera's far plane and the level's draw distance wins. Level 5 cuts 1000 to
  // 800 but leaves 500 alone, and level 4 leaves 300 alone.
  for (Case c : {Case{2, 1000, 300}, Case{4, 1000, 500}, Case{5, 1000, 800}, Case{5, 500, 500},
                 Case{4, 300, 300}}) {
    QualitySettings::SetQualityLevel(c.level);
    camera->farClipPlane = c.far;
    EXPECT_EQ(camera->drawDistance(), c.expected) << "level " << c.level << " far " << c.far;
  }
  // Levels out of range are clamped, not refused: 9 becomes 5 and -1 becomes 0.
  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

}  // namespace
}  // namespace tv
