#include "modes/replay/RunRecorder.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "modes/replay/RecordingDriver.h"
#include "platform/ads/AdNetwork.h"
#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/SqliteStore.h"

namespace tv {

RunRecorder::RunRecorder(Engine& engine, Namer fileFor)
    : engine_(engine), fileFor_(std::move(fileFor)), alive_(std::make_shared<RunRecorder*>(this)) {
  std::weak_ptr<RunRecorder*> alive = alive_;
  engine.events().Subscribe([alive](const std::string& event) {
    const nlohmann::json e = nlohmann::json::parse(event);
    if (auto self = alive.lock()) (*self)->OnEvent(e);
  });
  engine.beforeFrame = [alive](double delta) {
    if (auto self = alive.lock()) (*self)->BeforeFrame(delta);
  };
  engine.afterFrame = [alive] {
    // How the run stands after each frame; the last is how it ended.
    if (auto self = alive.lock(); self && (*self)->run_)
      (*self)->run_->end = LevelRun::Measure((*self)->startNs_, (*self)->finishNs_);
  };
  CarWatch::current = this;
}

RunRecorder::~RunRecorder() {
  if (CarWatch::current == this) CarWatch::current = nullptr;
  End();
}

void RunRecorder::OnEvent(const nlohmann::json& e) {
  const std::string kind = e.value("event", "");
  if (kind == "quit") {
    if (run_) run_->end = LevelRun::Measure(startNs_, finishNs_);
    End();
  } else if (kind == "scene") {
    // The frame that loaded the new scene belongs to the new run, not to the old.
    if (run_ && engine_.inFrame() && !run_->frames.empty()) run_->DropLastFrame();
    End();
    std::string name = e.value("name", "");
    if (LevelRun::Recorded(name)) Begin(name);
  }
}

void RunRecorder::Begin(const std::string& scene) {
  Clock& clock = engine_.clock();
  RunRecording run;
  run.gameVersion = TARVELO_VERSION;
  run.scene = scene;
  run.level = KeyValueStore::GetInt("CurrentLevel", 1);
  run.car = KeyValueStore::GetInt("SelectedVehicle", 0);
  run.mode = static_cast<int>(GameManager::Instance()->currentMode);
  // A fresh seed from the launch's, so that a scripted run records the same seed every time.
  run.seed =
      engine_.config().seed * 6364136223846793005ull + static_cast<uint64_t>(clock.frameCount);
  engine_.random().Seed(run.seed);
  run.device = engine_.device();
  run.device.clockBase = Device::UtcNow();
  run.device.clockSetAt = 0;
  run.device.intentExtras.clear();
  run.ads = engine_.adNetwork().simulation();
  run.store = engine_.store().All();
  run.loadsInFrame = engine_.inFrame();
  if (run.loadsInFrame) run.AddFrame(lastFrameNs_, lastScreen_, lastInput_);
  startNs_ = clock.timeNs;
  finishNs_.reset();
  ticks_ = std::make_shared<std::vector<CarControls>>();
  run_ = std::move(run);
}

void RunRecorder::End() {
  if (!run_) return;
  RunRecording run = std::move(*run_);
  run_.reset();
  run.ticks = *ticks_;
  std::filesystem::path file = fileFor_(run, written_++);
  // The last run may be written after its engine is gone (a script that ends without a quit).
  try {
    run.Write(file);
    if (Engine::HasCurrent()) Debug::Log("run recorded: " + file.string());
  } catch (const std::runtime_error& e) {
    if (Engine::HasCurrent()) Debug::Log(e.what());
  }
}

void RunRecorder::BeforeFrame(double realDelta) {
  lastInput_ = engine_.input().Pending();
  lastFrameNs_ = std::llround(realDelta * 1e9);
  lastScreen_ = {engine_.device().screenWidth, engine_.device().screenHeight};
  if (run_) run_->AddFrame(lastFrameNs_, lastScreen_, lastInput_);
}

void RunRecorder::CarSpawned(GameObject& car) {
  if (!run_) return;
  car.AddComponent<RecordingDriver>()->ticks = ticks_;
}

}  // namespace tv
