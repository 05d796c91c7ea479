/*
 * Checks that SkyChoice::Pick draws from the owned skies, sets the drawn one as the scene's skybox
 * and returns it, and that an empty list changes nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/render/RenderSettings.h"
#include "platform/store/KeyValueStore.h"
#include "support/SceneTestContext.h"
#include "ui/SkyChoice.h"

namespace tv {
namespace {

std::vector<std::shared_ptr<Material>> Skies(int count) {
  std::vector<std::shared_ptr<Material>> skies;
  for (int i = 0; i < count; ++i)
    skies.push_back(std::make_shared<Material>("Sky" + std::to_string(i)));
  return skies;
}

// Skies 0 and 1 are free; a later one joins the draw once bought, each owned one equally likely.
TEST(SkyChoiceTest, DrawsEvenlyAmongTheSkiesThePlayerHas) {
  test::SceneTestContext ctx;
  auto skies = Skies(6);
  // Sky 4 is bought, 5 is stored as not bought, and 2 and 3 have no entry set here.
  KeyValueStore::SetInt("Skybox4", 1);
  KeyValueStore::SetInt("Skybox5", 0);
  std::map<size_t, int> drawn;
  constexpr int kDraws = 3000;
  for (int i = 0; i < kDraws; ++i) {
    auto sky = SkyChoice::Pick(skies);
    ASSERT_EQ(sky, RenderSettings::skybox());
    for (size_t k = 0; k < skies.size(); ++k)
      if (skies[k] == sky) ++drawn[k];
  }
  // Must come before the next loop, whose drawn[owned] would add an entry for a sky never drawn.
  EXPECT_EQ(drawn.size(), 3u);
  // Each owned sky should come up 1000 times, give or take 150, which leaves ample room for
  // chance.
  for (size_t owned : {0u, 1u, 4u}) EXPECT_NEAR(drawn[owned], kDraws / 3, kDraws / 20) << owned;
}

TEST(SkyChoiceTest, NoSkiesLeaveTheSceneAsItWas) {
  test::SceneTestContext ctx;
  auto before = std::make_shared<Material>("Before");
  RenderSettings::SetSkybox(before);
  EXPECT_EQ(SkyChoice::Pick({}), nullptr);
  EXPECT_EQ(RenderSettings::skybox(), before);
}

}  // namespace
}  // namespace tv
