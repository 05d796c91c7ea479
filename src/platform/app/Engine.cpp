#include "platform/app/Engine.h"

#include <stdexcept>

#include "platform/resources/Resources.h"
#include "platform/services/AnalyticsService.h"
#include "platform/store/SqliteStore.h"

namespace tv {

namespace {
Engine* current = nullptr;
constexpr double kTickEpsilon = 1e-9;
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  previous_ = current;
  current = this;
  if (config_.observe) config_.observe(events_, log_);
  store_ = SqliteStore::Open(config_.saveDir / "store.sqlite",
                             [this](const std::string& line) { log_.Write(line); });
  store_->SetObserver([this](const SqliteStore::Change& change) {
    nlohmann::json e = {{"event", "store"}, {"key", change.key}};
    if (change.deleted)
      e["deleted"] = true;
    else
      std::visit([&](const auto& v) { e["value"] = v; }, change.value);
    events_.Emit(e);
  });
  resources_ = std::make_unique<Resources>(config_.dataRoot / "resources");
  analytics_ = std::make_unique<AnalyticsService>(events_);
}

Engine::~Engine() {
  world_.DestroyScene(World::kAllScenes);
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no running engine");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::Stage(void (Behaviour::*hook)()) {
  world_.ForEachLive([hook](Behaviour& b) { (b.*hook)(); });
  world_.Flush();
}

void Engine::Frame(double realDelta) {
  if (quit_) return;
  inFrame_ = true;
  clock_.frameCount++;
  clock_.unscaledDeltaTime = realDelta;
  clock_.realtimeSinceStartup += realDelta;
  clock_.deltaTime = realDelta * clock_.timeScale;
  clock_.time += clock_.deltaTime;
  input_.BeginFrame();

  scenes_.StartOfFrame();
  world_.RunStarts();

  clock_.fixedAccumulator += clock_.deltaTime;
  while (clock_.fixedAccumulator + kTickEpsilon >= Clock::kFixedDeltaTime) {
    clock_.fixedAccumulator -= Clock::kFixedDeltaTime;
    clock_.inFixedStep = true;
    Stage(&Behaviour::FixedUpdate);
    clock_.inFixedStep = false;
    world_.RunStarts();
  }

  world_.RunStarts();
  Stage(&Behaviour::Update);
  scheduler_.Tick();
  tweener_.Tick(clock_.deltaTime, clock_.unscaledDeltaTime);
  world_.Flush();
  Stage(&Behaviour::LateUpdate);
  scenes_.EndOfFrame();
  inFrame_ = false;
}

void Engine::Settle() {
  world_.Flush();
  scenes_.CompleteNow();
}

void Engine::SetApplicationPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  world_.ForEachLive([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  world_.Flush();
}

void Engine::Quit() {
  if (quit_) return;
  world_.ForEachLive([](Behaviour& b) { b.OnApplicationQuit(); });
  quit_ = true;
  events_.Emit({{"event", "quit"}});
  world_.DestroyScene(World::kAllScenes);
}

}  // namespace tv
