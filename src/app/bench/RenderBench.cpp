#include "app/bench/RenderBench.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/GameSetup.h"
#include "app/bench/BenchWorld.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/window/Display.h"

namespace tv {

int RenderBench(std::ostream& out) {
  constexpr int kWidth = 1280, kHeight = 720, kWarmUp = 30, kFrames = 150;
  // The level the stunt levels pick on an ordinary machine, and the fastest.
  constexpr int kDefaultQuality = 4, kLowestQuality = 0;
  struct View {
    const char* scene;
    int level;  // stunt level, or 0
    const char* label;
  };
  constexpr View kViews[] = {{"Showcase", 0, "showcase, six cars, camera circling"},
                             {"Sandbox", 0, "sandbox"},
                             {"Game", 1, "stunt level 1"},
                             {"Game", 7, "stunt level 7"},
                             {"Game", 14, "stunt level 14"}};
  bench::TempDir save;
  Display display(DisplayOptions{kWidth, kHeight, true, false});
  auto catalog = SceneCatalog::Load(FindDataRoot());
  EngineConfig config = bench::ScreenConfig(save.path, kWidth, kHeight);
  auto engine = LaunchGame(std::move(config), *catalog, "Showcase");
  KeyValueStore::SetInt("tutoshow", 1);
  auto fps = [&](const View& view, int quality) {
    KeyValueStore::SetInt("CurrentLevel", std::max(view.level, 1));
    if (!engine->scenes().Load(view.scene))
      throw std::runtime_error(std::string("no scene named '") + view.scene + "'");
    engine->Settle();
    bool circling = std::string_view(view.scene) == "Showcase";
    auto frame = [&](int i) {
      // The level's own start picks its quality: the bench's choice goes on top.
      QualitySettings::SetQualityLevel(quality);
      if (Camera* camera = Camera::main(); camera && circling) {
        float a = static_cast<float>(i) * 0.01f;
        camera->transform().SetPosition({std::sin(a) * 17, 5.5f, -std::cos(a) * 17});
        camera->transform().SetRotation(Quaternion::Euler(14, -a * 57.29578f, 0));
      }
      engine->Frame(0.02);
      display.PumpEvents(*engine);
      display.Present(*engine);
    };
    for (int i = 0; i < kWarmUp; ++i) frame(i);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) frame(kWarmUp + i);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return kFrames / seconds;
  };
  out << "render: " << kWidth << " x " << kHeight << ", " << kFrames << " frames a view ("
      << display.rendererName() << ")\n";
  double slowest[2] = {1e9, 1e9};
  for (const View& view : kViews) {
    double best = fps(view, kDefaultQuality), lowest = fps(view, kLowestQuality);
    slowest[0] = std::min(slowest[0], best);
    slowest[1] = std::min(slowest[1], lowest);
    out << "  " << view.label << ": " << best << " fps at quality " << kDefaultQuality << ", "
        << lowest << " fps at quality " << kLowestQuality << "\n";
  }
  out << "render: slowest view " << slowest[0] << " fps at quality " << kDefaultQuality << ", "
      << slowest[1] << " fps at quality " << kLowestQuality << "\n";
  engine->Quit();
  return 0;
}

}  // namespace tv
