/*
 * Renders a two-camera scene through a real display on SDL's offscreen driver, then reads the
 * result back from a saved PNG. The far camera fills a 64x64 texture with a red cube on blue, and
 * the main camera looks at a plane textured with it. Red in the middle of the window therefore
 * proves the whole path from the first camera through the texture to the screen.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stdlib.h>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/Display.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A camera drawing into a render texture that a screen in front of the main camera shows: the
// middle of the window must be the colour only the first camera can see.
TEST(RenderTextureTest, ACameraDrawsIntoATextureAnotherCameraShows) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<Display> display;
  try {
    // A machine that cannot create the display skips the test instead of failing it.
    display = std::make_unique<Display>(DisplayOptions{320, 180, true, false});
  } catch (const std::runtime_error& e) {
    GTEST_SKIP() << e.what();
  }
  test::SceneTestContext ctx;
  ctx.engine().device().screenWidth = 320;
  ctx.engine().device().screenHeight = 180;

  auto target = std::make_shared<RenderTexture>("Monitor", 64, 64);
  GameObject* far = ctx.makeObject("Far Camera");
  // The cube and its camera stand 100 units to the side, so red can reach the main camera's
  // picture by way of the texture alone.
  far->transform().localPosition = {100, 0, -5};
  auto* farCamera = far->AddComponent<Camera>();
  farCamera->targetTexture = target;
  farCamera->clearFlags = CameraClearFlags::SolidColor;
  farCamera->backgroundColor = {0, 0, 1, 1};
  GameObject* cube = ctx.makeObject("Cube");
  cube->transform().localPosition = {100, 0, 0};
  auto* cubeRenderer = cube->AddComponent<MeshRenderer>();
  cubeRenderer->size = {4, 4, 4};
  cubeRenderer->sharedMaterial = std::make_shared<Material>("Red", *Shader::Find("Unlit/Color"));
  cubeRenderer->sharedMaterial->SetColor({1, 0, 0, 1});

  GameObject* main = ctx.makeObject("Main Camera");
  main->tag = "MainCamera";
  auto* mainCamera = main->AddComponent<Camera>();
  mainCamera->depth = 1;
  mainCamera->clearFlags = CameraClearFlags::SolidColor;
  mainCamera->backgroundColor = {0, 0, 0, 1};
  GameObject* screen = ctx.makeObject("Screen");
  screen->transform().localPosition = {0, 0, 3};
  // The plane is 4 by 4 in x and z; a quarter turn about x stands it upright to face the camera.
  screen->transform().localRotation = Quaternion::Euler(-90, 0, 0);
  auto* screenRenderer = screen->AddComponent<MeshRenderer>();
  screenRenderer->mesh = MeshShape::Plane;
  screenRenderer->size = {4, 1, 4};
  screenRenderer->sharedMaterial =
      std::make_shared<Material>("Monitor", *Shader::Find("Unlit/Texture"));
  screenRenderer->sharedMaterial->SetTexture("_MainTex", target);

  // The process id in the name keeps test processes running at once from overwriting each other's
  // picture.
  auto file =
      std::filesystem::temp_directory_path() / ("tarvelo-rt-" + std::to_string(getpid()) + ".png");
  display->Present(ctx.engine());
  display->SaveScreenshot(ctx.engine(), file);
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &n, 3);
  std::filesystem::remove(file);
  ASSERT_NE(pixels, nullptr);
  // Three bytes a pixel, as asked of stbi_load: at 320x180 this is (90 * 320 + 160) * 3 = 86880.
  // Blue here would mean the cube is missing from the texture, black that the screen is not drawn.
  const unsigned char* middle = pixels + ((h / 2) * w + w / 2) * 3;
  EXPECT_GT(middle[0], 200);
  EXPECT_LT(middle[1], 40);
  EXPECT_LT(middle[2], 40);
  const unsigned char* corner = pixels;
  EXPECT_LT(corner[0] + corner[1] + corner[2], 30) << "outside the screen: the main camera's black";
  stbi_image_free(pixels);
}

}  // namespace
}  // namespace tv
