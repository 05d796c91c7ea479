#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/ads/AdTypes.h"
#include "platform/app/EventHub.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/settings/Settings.h"
#include "platform/task/MainThreadQueue.h"
#include "platform/task/Scheduler.h"
#include "platform/time/Clock.h"
#include "platform/tween/Tweener.h"

namespace tv {

class SqliteStore;
class Resources;
class AnalyticsService;
class AdNetwork;
class NotificationScheduler;
class RemoteConfigService;
class Graphics;
class ImageDownloader;

struct EngineConfig {
  std::filesystem::path saveDir;   // the key-value store lives here
  std::filesystem::path dataRoot;  // the game's read-only data/ folder
  DeviceState device;
  AdSimulation ads;  // what the simulated ad network has to offer
  uint64_t seed = 1;
  // Opens the sound card (windowed runs). Without it the game plays silent, as headless runs do.
  bool audioDevice = false;
  // Reminders reach the player through the desktop, also when the game is closed (real play
  // only: a scripted run must never leave timers behind on the machine).
  bool desktopReminders = false;
  Settings settings;
  // Each frame first waits (boundedly) for every background result already under way, so that
  // scripted runs see network answers at the same frame every time. Off for real play.
  bool awaitBackgroundResults = false;
  // Called with the engine's event hub and log before the store opens, so that observers see
  // everything from the first line on.
  std::function<void(EventHub&, Log&)> observe;
};

// One run of the game: its clocks, objects, scenes and platform services. Exactly one engine is
// current at a time; the static facades (Time, Debug, KeyValueStore...) reach it.
class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of `realDelta` real seconds; see Behaviour for the order of its stages.
  void Frame(double realDelta);
  // Applies structural changes made outside a frame (scenario commands, tests).
  void Settle();
  // The application goes to the background (minimised, hidden, under a full-screen ad) or comes
  // back: every behaviour hears OnApplicationPause, and the world stands still meanwhile.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }
  // The window lost or regained the input focus: the world stands still without it, but that is
  // no trip to the background (no OnApplicationPause).
  void SetFocused(bool focused);
  bool focused() const { return focused_; }
  // No game time passes, and only real-time behaviours get their frame hooks (see Behaviour).
  bool standingStill() const { return paused_ || !focused_; }
  // Runs every quit reaction and tears the game down; the engine is finished afterwards.
  void Quit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  Clock& clock() { return clock_; }
  Scheduler& scheduler() { return scheduler_; }
  World& world() { return world_; }
  PhysicsWorld& physics() { return physics_; }
  SceneLoader& scenes() { return scenes_; }
  Tweener& tweener() { return tweener_; }
  DeviceState& device() { return config_.device; }
  Log& log() { return log_; }
  RandomSource& random() { return random_; }
  InputState& input() { return input_; }
  EventHub& events() { return events_; }
  SqliteStore& store() { return *store_; }
  Resources& resources() { return *resources_; }
  AnalyticsService& analytics() { return *analytics_; }
  AudioSystem& audio() { return audio_; }
  AdNetwork& adNetwork() { return *adNetwork_; }
  NotificationScheduler& notifications() { return *notifications_; }
  RemoteConfigService& remoteConfig() { return *remoteConfig_; }
  MainThreadQueue& mainThread() { return mainThread_; }
  Graphics& graphics() { return *graphics_; }
  ImageDownloader& images() { return *images_; }
  const EngineConfig& config() const { return config_; }

  float masterVolume = 1;  // 0..1, what every audio source is scaled by
  // Called at the start of every frame with its real length, before the frame reads its input:
  // where a recorder takes the frame's input.
  std::function<void(double realDelta)> beforeFrame;
  std::function<void()> afterFrame;  // at the very end of every frame
  // Inside Frame (a scene loaded now loaded during a frame, not by Settle between frames).
  bool inFrame() const { return inFrame_; }
  // Named assets that the game's data defines (templates, car tunings): whoever loads the data
  // says where each kind comes from; scene fields and code find them by name.
  template <class T>
  void SetAssetSource(std::function<std::shared_ptr<T>(const std::string&)> source) {
    assetSources_[typeid(T)] = [source](const std::string& name) {
      return std::static_pointer_cast<void>(source(name));
    };
  }
  template <class T>
  std::shared_ptr<T> FindAsset(const std::string& name) const {
    auto it = assetSources_.find(typeid(T));
    return it == assetSources_.end() ? nullptr : std::static_pointer_cast<T>(it->second(name));
  }

 private:
  void Stage(void (Behaviour::*hook)(), Behaviour::FrameHook which);
  void HoldSound();

  EngineConfig config_;
  EventHub events_;
  Log log_;
  AudioSystem audio_{log_};
  Clock clock_;
  Scheduler scheduler_{clock_};
  PhysicsWorld physics_;  // before the world: objects leave it as they go
  World world_{scheduler_};
  SceneLoader scenes_{world_, events_};
  Tweener tweener_;
  RandomSource random_;
  InputState input_;
  // Where platform services hand results to the game; drained at the start of every frame.
  // Before the services, which post into it until they are gone.
  MainThreadQueue mainThread_;
  std::unique_ptr<SqliteStore> store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<AnalyticsService> analytics_;
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>>
      assetSources_;
  std::unique_ptr<AdNetwork> adNetwork_;
  std::unique_ptr<NotificationScheduler> notifications_;
  std::unique_ptr<RemoteConfigService> remoteConfig_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<ImageDownloader> images_;
  Engine* previous_ = nullptr;
  bool paused_ = false;
  bool focused_ = true;
  bool quitRequested_ = false;
  bool quit_ = false;
  bool inFrame_ = false;
};

}  // namespace tv
