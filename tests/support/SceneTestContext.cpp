/*
 * Builds an engine on the source data folder and a temporary save folder, then drives it by hand.
 * Time passes through frames(), which step() also uses, while loadNow() loads and settles a scene
 * without running one.
 */
#include "support/SceneTestContext.h"

#include <cmath>
#include <stdexcept>

#include "content/SceneCatalog.h"

namespace tv::test {

// The save folder is created first because the engine's configuration takes its path.
SceneTestContext::SceneTestContext(Settings settings) : saveDir_("tarvelo-test") {
  EngineConfig config;
  config.settings = std::move(settings);
  config.saveDir = saveDir_.path();
  config.dataRoot = TARVELO_SOURCE_DATA_DIR;
  engine_ = std::make_unique<Engine>(std::move(config));
}

SceneTestContext::~SceneTestContext() = default;

GameObject* SceneTestContext::makeObject(std::string name, Transform* parent) {
  return engine_->world().CreateObject(std::move(name), parent);
}

void SceneTestContext::addScene(std::string name, int buildIndex, std::function<void()> build) {
  engine_->scenes().Register(std::move(name), buildIndex, std::move(build));
}

void SceneTestContext::installGame() {
  // One catalog for the whole test program: each scene is read once, the first time a test
  // loads it.
  static const std::shared_ptr<const SceneCatalog> shared =
      SceneCatalog::Load(TARVELO_SOURCE_DATA_DIR);
  catalog_ = shared;
  catalog_->Install(*engine_);
}

// An unknown name throws, so a misspelt scene ends the test at once.
void SceneTestContext::loadNow(std::string_view name) {
  if (!engine_->scenes().Load(name)) throw std::invalid_argument("no scene " + std::string(name));
  engine_->Settle();
}

void SceneTestContext::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(kFrameSeconds);
}

void SceneTestContext::step(double seconds) {
  // Rounds to the nearest whole frame: 0.5 s gives 25 frames, 0.1 s gives 5, and anything under
  // half a frame gives none.
  frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

}  // namespace tv::test
