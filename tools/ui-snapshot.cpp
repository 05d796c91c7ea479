// Saves a picture of a scene's UI, for a developer to look at:
//   SDL_VIDEODRIVER=offscreen ui-snapshot [SCENE] [OUT.png] [WIDTH HEIGHT] [SECONDS] [SHOW...]
// runs SCENE (default UiSandbox) headless for SECONDS (default 1) of 50 fps frames, then draws
// its canvases at WIDTH x HEIGHT (default 1280 x 720) into OUT.png (default ui.png). Each SHOW
// is the name of a hidden object to show first, or "toast:TEXT" for a toast.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/GameSetup.h"
#include "platform/core/World.h"
#include "platform/ui/Toast.h"
#include "UiSnapshot.h"

int main(int argc, char** argv) {
  std::string scene = argc > 1 ? argv[1] : "UiSandbox";
  std::filesystem::path out = argc > 2 ? argv[2] : "ui.png";
  int width = argc > 4 ? std::atoi(argv[3]) : 1280;
  int height = argc > 4 ? std::atoi(argv[4]) : 720;
  double seconds = argc > 5 ? std::atof(argv[5]) : 1;
  try {
    auto catalog = tv::SceneCatalog::Load(tv::FindDataRoot());
    tv::EngineConfig config;
    config.dataRoot = tv::FindDataRoot();
    config.saveDir = std::filesystem::temp_directory_path() /
                     ("tarvelo-ui-snapshot-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(config.saveDir);
    config.device.screenWidth = width;
    config.device.screenHeight = height;
    {
      auto engine = tv::LaunchGame(config, *catalog, scene);
      for (int i = 6; i < argc; ++i) {
        std::string show = argv[i];
        if (show.starts_with("toast:")) {
          tv::Toast::Show(show.substr(6));
          continue;
        }
        tv::GameObject* hidden =
            engine->world().FindInSceneOrder([&](tv::GameObject& o) { return o.name == show; });
        if (hidden) hidden->SetActive(true);
      }
      for (int i = 0; i < static_cast<int>(seconds * 50); ++i) engine->Frame(0.02);
      std::string fault = tv::SaveUiSnapshot(engine->world(), width, height, out, {0, 0, 0, 1});
      if (!fault.empty()) {
        std::fprintf(stderr, "ui-snapshot: %s\n", fault.c_str());
        return 1;
      }
    }
    std::filesystem::remove_all(config.saveDir);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ui-snapshot: %s\n", e.what());
    return 1;
  }
  std::printf("%s\n", out.c_str());
  return 0;
}
