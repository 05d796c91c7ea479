/*
 * Builds one run of the game, advances it frame by frame and tears it down. A frame moves the
 * clocks first, then delivers background results, then runs starts, fixed steps, updates,
 * sequences, tweens and late updates, and ends with sound. World changes are flushed between many
 * of these steps. Pause and focus feed one standing-still test, which stops game time, holds sound
 * and limits the frame hooks.
 */
#include "platform/app/Engine.h"

#include <cmath>
#include <stdexcept>

#include "platform/ads/AdNetwork.h"
#include "platform/app/EmitJson.h"
#include "platform/net/ImageDownloader.h"
#include "platform/notify/NotificationScheduler.h"
#include "platform/render/Graphics.h"
#include "platform/resources/Resources.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreEvent.h"

namespace tv {

namespace {
Engine* current = nullptr;
// Longer than any request's own timeouts, so a scripted run never gives up on an answer.
constexpr std::chrono::seconds kLongestBackgroundWait{20};
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed) {
  // Engines nest: the destructor puts this one back, so they must be destroyed in reverse order of
  // creation.
  previous_ = current;
  current = this;
  if (config_.observe) config_.observe(events_, log_);
  if (config_.audioDevice) audio_.OpenDevice();
  for (const std::string& problem : config_.settings.problems) log_.Write(problem);
  store_ = SqliteStore::Open(config_.saveDir / "store.sqlite",
                             [this](const std::string& line) { log_.Write(line); });
  store_->SetObserver([this](const SqliteStore::Change& change) {
    if (events_.listened()) events_.Emit(StoreEvent(change));
  });
  resources_ = std::make_unique<Resources>(config_.dataRoot / "resources");
  adNetwork_ = std::make_unique<AdNetwork>(*this, config_.ads);
  // Reminders take their time from the device state and this engine's real clock, while remote
  // config below asks for Device::UtcNow.
  notifications_ = std::make_unique<NotificationScheduler>(
      config_.saveDir / "notifications.sqlite", events_, log_,
      [this] { return Device::UtcAt(config_.device, clock_.realtimeSinceStartup); });
  analytics_ = std::make_unique<AnalyticsService>(
      events_, log_, config_.saveDir / "analytics.sqlite", config_.settings.analyticsUrl);
  remoteConfig_ = std::make_unique<RemoteConfigService>(
      config_.settings.remoteSettingsUrl, mainThread_, log_, [] { return Device::UtcNow(); });
  graphics_ = std::make_unique<Graphics>(config_.dataRoot, *resources_);
  images_ = std::make_unique<ImageDownloader>(mainThread_);
}

Engine::~Engine() {
  // Objects go while this engine is still current: a source stopping its voice on the way out must
  // reach this engine's audio, not the previous one's.
  world_.DestroyScene(World::kAllScenes);
  current = previous_;
}

Engine& Engine::Current() {
  if (!current) throw std::logic_error("no running engine");
  return *current;
}

bool Engine::HasCurrent() {
  return current != nullptr;
}

void Engine::Stage(void (Behaviour::*hook)()) {
  // Read once, so a hook that pauses the application does not change who else runs in this stage.
  bool still = standingStill();
  world_.ForEachLive([hook, still](Behaviour& b) {
    if (!still || b.RunsWhileAppPaused()) (b.*hook)();
  });
  world_.Flush();
}

void Engine::Frame(double realDelta) {
  if (quit_) return;
  if (beforeFrame) beforeFrame(realDelta);
  inFrame_ = true;
  clock_.frameCount++;
  // Time is summed in whole nanoseconds, so frames gather no floating-point drift. A frame of
  // 0.016 s at time scale 0.5 adds 16,000,000 ns of real time and 8,000,000 ns of game time.
  int64_t realNs = std::llround(realDelta * 1e9);
  int64_t gameNs =
      standingStill() ? 0 : std::llround(static_cast<double>(realNs) * clock_.timeScale);
  clock_.realtimeNs += realNs;
  clock_.timeNs += gameNs;
  clock_.unscaledDeltaTime = static_cast<double>(realNs) * 1e-9;
  clock_.deltaTime = static_cast<double>(gameNs) * 1e-9;
  clock_.realtimeSinceStartup = static_cast<double>(clock_.realtimeNs) * 1e-9;
  clock_.time = static_cast<double>(clock_.timeNs) * 1e-9;
  // Before any hook runs, so a one-shot that has run out already reads as not playing in this
  // frame.
  audio_.Advance(clock_.unscaledDeltaTime);
  input_.BeginFrame();
  if (config_.awaitBackgroundResults) mainThread_.WaitForExpected(kLongestBackgroundWait);
  mainThread_.Drain();
  world_.Flush();

  scenes_.StartOfFrame();
  world_.RunStarts();

  // A long frame runs several fixed steps and a short one may run none; the remainder waits for
  // the next frame. Standing still adds 0, so no step runs.
  clock_.fixedAccumulatorNs += gameNs;
  while (clock_.fixedAccumulatorNs >= Clock::kFixedDeltaNs) {
    clock_.fixedAccumulatorNs -= Clock::kFixedDeltaNs;
    clock_.inFixedStep = true;
    Stage(&Behaviour::FixedUpdate);
    physics_.Step(static_cast<float>(Clock::kFixedDeltaNs) * 1e-9f);
    physics_.DeliverContacts();
    world_.Flush();
    clock_.inFixedStep = false;
    world_.RunStarts();
  }

  world_.RunStarts();
  Stage(&Behaviour::Update);
  adNetwork_->Tick();
  notifications_->Tick();
  // Delivers what was posted since the first drain in this frame instead of the next.
  mainThread_.Drain();
  world_.Flush();
  scheduler_.Tick();
  tweener_.Tick(clock_.deltaTime, clock_.unscaledDeltaTime);
  world_.Flush();
  // Behaviours created during Update or by sequences get LateUpdate this frame: Start first.
  world_.RunStarts();
  Stage(&Behaviour::LateUpdate);
  scenes_.EndOfFrame();
  // After LateUpdate, so the mixer gets the volumes and pitches this frame ended with.
  audio_.Sync(masterVolume);
  inFrame_ = false;
  if (afterFrame) afterFrame();
}

void Engine::Settle() {
  world_.Flush();
  scenes_.CompleteNow();
}

void Engine::SetApplicationPaused(bool paused) {
  // Minimised followed by Hidden asks for a pause twice; behaviours hear only the first.
  if (paused == paused_) return;
  paused_ = paused;
  HoldSound();
  world_.ForEachLive([paused](Behaviour& b) { b.OnApplicationPause(paused); });
  world_.Flush();
}

void Engine::SetFocused(bool focused) {
  focused_ = focused;
  HoldSound();
}

void Engine::HoldSound() {
  // Coming back from the background without the focus keeps the sound held, as either condition is
  // enough.
  audio_.SetPaused(standingStill());
}

void Engine::Quit() {
  if (quit_) return;
  world_.ForEachLive([](Behaviour& b) { b.OnApplicationQuit(); });
  quit_ = true;
  // Sent after the quit hooks, so events they emit come before it.
  EmitJson(events_, {{"event", "quit"}});
  world_.DestroyScene(World::kAllScenes);
}

}  // namespace tv
