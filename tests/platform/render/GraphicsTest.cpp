#include "platform/render/Graphics.h"

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// Asked for in the frame's updates, while nothing draws: the faces wait for the window's next
// frame, one entry a cube map, and nothing is kept for a cube map or camera that is gone.
TEST(GraphicsTest, CubemapFacesAskedForOutsideDrawingWaitForTheNextFrame) {
  test::SceneTestContext ctx;
  Graphics& graphics = ctx.engine().graphics();
  ASSERT_EQ(graphics.backend, nullptr);
  auto* first = ctx.makeObject("FirstCube")->AddComponent<Camera>();
  auto* second = ctx.makeObject("SecondCube")->AddComponent<Camera>();
  auto a = std::make_shared<RenderTexture>("A", 64, 64, 16, true);
  auto b = std::make_shared<RenderTexture>("B", 64, 64, 16, true);
  first->RenderToCubemap(a, 1);
  second->RenderToCubemap(b, 63);
  first->RenderToCubemap(a, 4);
  auto taken = graphics.TakeCubemapRequests();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].camera.get(), first);
  EXPECT_EQ(taken[0].target.lock(), a);
  EXPECT_EQ(taken[0].faceMask, 5) << "both frames' faces";
  EXPECT_EQ(taken[1].faceMask, 63);
  EXPECT_TRUE(graphics.TakeCubemapRequests().empty()) << "taken once";

  first->RenderToCubemap(a, 2);
  second->RenderToCubemap(b, 8);
  a.reset();
  Destroy(&second->gameObject());
  ctx.frames(1);
  EXPECT_TRUE(graphics.TakeCubemapRequests().empty());

  // A run that never draws (headless) keeps no more than the live cube maps.
  for (int frame = 0; frame < 100; ++frame)
    first->RenderToCubemap(std::make_shared<RenderTexture>("Fresh", 64, 64, 16, true), 1);
  first->RenderToCubemap(b, 1);
  EXPECT_EQ(graphics.TakeCubemapRequests().size(), 1u);
}

}  // namespace
}  // namespace tv
