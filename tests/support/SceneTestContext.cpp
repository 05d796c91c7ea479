#include "support/SceneTestContext.h"

#include <stdlib.h>

#include <cmath>
#include <stdexcept>

#include "content/SceneCatalog.h"

namespace tv::test {

namespace {
// mkdtemp, because ctest runs every test in its own process at the same time as the others.
std::filesystem::path MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvelo-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create " + pattern);
  return pattern;
}
}  // namespace

SceneTestContext::SceneTestContext(Settings settings) : saveDir_(MakeTempDir()) {
  EngineConfig config;
  config.settings = std::move(settings);
  config.saveDir = saveDir_;
  config.dataRoot = TARVELO_SOURCE_DATA_DIR;
  engine_ = std::make_unique<Engine>(std::move(config));
}

SceneTestContext::~SceneTestContext() {
  engine_.reset();
  std::error_code ignored;
  std::filesystem::remove_all(saveDir_, ignored);
}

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

void SceneTestContext::loadNow(std::string_view name) {
  if (!engine_->scenes().Load(name)) throw std::invalid_argument("no scene " + std::string(name));
  engine_->Settle();
}

void SceneTestContext::frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(kFrameSeconds);
}

void SceneTestContext::step(double seconds) {
  frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

}  // namespace tv::test
