/*
 * Checks how a quality choice turns into a quality level. The first test covers the plain mapping
 * from choice, memory and two candidate levels. The others go through the key-value store and the
 * device state, where a fixed level overrides the stored choice without changing it.
 */
#include "core/GraphicsQuality.h"

#include <gtest/gtest.h>

#include "platform/render/QualitySettings.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

TEST(GraphicsQualityTest, FixedChoicesIgnoreTheMemoryAndAutoFollowsIt) {
  struct Case {
    QualityChoice choice;
    // Above 1024 MB Auto takes roomy, otherwise small: 1025 MB with 4 and 2 gives 4, while 1024 MB
    // with 5 and 2 gives 2. The rows with a fixed choice vary memory or roomy to show that neither
    // matters.
    int memoryMB, roomy, small, level;
  };
  for (Case c : {Case{QualityChoice::Low, 4096, 5, 2, 0}, Case{QualityChoice::Low, 512, 4, 2, 0},
                 Case{QualityChoice::Medium, 4096, 5, 2, 2},
                 Case{QualityChoice::High, 4096, 5, 2, 4}, Case{QualityChoice::High, 512, 5, 2, 4},
                 Case{QualityChoice::Auto, 1025, 4, 2, 4}, Case{QualityChoice::Auto, 1025, 5, 2, 5},
                 Case{QualityChoice::Auto, 1024, 5, 2, 2}, Case{QualityChoice::Auto, 256, 4, 2, 2}})
    EXPECT_EQ(GraphicsQuality::LevelFor(c.choice, c.memoryMB, c.roomy, c.small), c.level)
        << "choice " << static_cast<int>(c.choice) << " at " << c.memoryMB << " MB";
}

TEST(GraphicsQualityTest, TheStoredChoiceIsDrawnUnlessTheRunFixedALevel) {
  test::SceneTestContext ctx;
  DeviceState& device = ctx.engine().device();
  device.systemMemorySize = 4096;
  GraphicsQuality::Apply(4, 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 4) << "nothing stored is auto";
  GraphicsQuality::Store(QualityChoice::Low);
  EXPECT_EQ(KeyValueStore::GetInt(GraphicsQuality::Key, -1), 1);
  // Auto would now give 5, so the 0 below can come only from the stored Low.
  GraphicsQuality::Apply(5, 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  device.fixedQualityLevel = 3;
  GraphicsQuality::Apply(5, 2);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3) << "--quality wins over the choice";
  EXPECT_EQ(GraphicsQuality::Stored(), QualityChoice::Low) << "and stores nothing";
}

TEST(GraphicsQualityTest, StoredValuesTheGameNeverWritesReadAsAuto) {
  test::SceneTestContext ctx;
  // Low is stored as 1 and High as 3, so 4 is the first number past the choices.
  for (int stored : {-1, 4, 99}) {
    KeyValueStore::SetInt(GraphicsQuality::Key, stored);
    EXPECT_EQ(GraphicsQuality::Stored(), QualityChoice::Auto) << stored;
  }
  KeyValueStore::SetInt(GraphicsQuality::Key, 3);
  EXPECT_EQ(GraphicsQuality::Stored(), QualityChoice::High);
}

}  // namespace
}  // namespace tv
