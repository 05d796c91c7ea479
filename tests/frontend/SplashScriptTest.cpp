#include <gtest/gtest.h>

#include "frontend/SplashScript.h"
#include "platform/device/Device.h"
#include "platform/scene/SceneManager.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// The plain splash turns the busy indicator on and opens the menu a second later.
TEST(SplashScriptTest, ShowsTheIndicatorAndLoadsTheMenuAfterASecond) {
  test::SceneTestContext ctx;
  ctx.addScene("splash", 0, [] { GameObject::Create("Splash")->AddComponent<SplashScript>(); });
  ctx.addScene("MainMenu", 1, [] { GameObject::Create("Menu"); });
  Device::state().busyIndicator = false;
  ctx.loadNow("splash");
  ctx.frames(1);
  EXPECT_TRUE(Device::state().busyIndicator);
  ctx.step(0.9);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "splash");
  ctx.step(0.2);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainMenu");
}

}  // namespace
}  // namespace tv
