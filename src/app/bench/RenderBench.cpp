#include "app/bench/RenderBench.h"

#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "app/GameSetup.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/window/Display.h"

namespace tv {

namespace {
// The bench must never touch the player's save: it runs on a throwaway folder.
struct TempDir {
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarvelo-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
    path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};
}  // namespace

int RenderBench(std::ostream& out) {
  constexpr int kWidth = 1280, kHeight = 720, kWarmUp = 30, kFrames = 300;
  TempDir save;
  Display display(DisplayOptions{kWidth, kHeight, true, false});
  auto catalog = SceneCatalog::Load(FindDataRoot());
  EngineConfig config;
  config.saveDir = save.path;
  config.dataRoot = FindDataRoot();
  config.device.screenWidth = kWidth;
  config.device.screenHeight = kHeight;
  auto engine = LaunchGame(std::move(config), *catalog, "Showcase");
  Camera* camera = Camera::main();
  if (!camera) throw std::runtime_error("the Showcase scene has no main camera");
  auto frame = [&](int i) {
    float a = static_cast<float>(i) * 0.01f;
    camera->transform().SetPosition({std::sin(a) * 17, 5.5f, -std::cos(a) * 17});
    camera->transform().SetRotation(Quaternion::Euler(14, -a * 57.29578f, 0));
    engine->Frame(0.02);
    display.PumpEvents(*engine);
    display.Present(*engine);
  };
  for (int i = 0; i < kWarmUp; ++i) frame(i);
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kFrames; ++i) frame(kWarmUp + i);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  out << "render: " << kWidth << " x " << kHeight << ", six cars, " << kFrames << " frames in "
      << seconds << " s: " << kFrames / seconds << " fps (" << display.rendererName() << ")\n";
  engine->Quit();
  return 0;
}

}  // namespace tv
