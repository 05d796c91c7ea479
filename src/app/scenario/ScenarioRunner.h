#pragma once

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/scenario/CollectorStub.h"
#include "app/scenario/EventLog.h"
#include "app/scenario/RemoteStub.h"
#include "app/scenario/ScriptLine.h"
#include "content/SceneCatalog.h"
#include "platform/app/Engine.h"
#include "platform/window/Display.h"

namespace tv {

class Collider;

// Runs a scenario script: sets up the device, plays the game as a player would, and checks what
// happened. Exit status: 0 all held, 1 the first failed expect, 2 a script error.
class ScenarioRunner {
 public:
  struct Options {
    std::filesystem::path saveDir;  // empty: a new empty folder, removed afterwards
    std::filesystem::path dataRoot;
    std::string scriptName = "script";
    std::optional<std::string> callBack;  // the first launch's "call_back" intent extra
    // The settings every launch starts from; the runner points the online services at its own
    // loopback stand-ins.
    Settings settings;
    bool windowed = false;                  // drive the game in a window (screenshots need one)
    std::optional<int> qualityLevel;        // every launch draws at this level (`--quality`)
    std::function<void(Engine&)> launched;  // told of every launch (a recorder joins there)
  };

  ScenarioRunner(Options options, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();

  int Run(std::istream& script);

 private:
  using Words = std::vector<Word>;
  using Handler = void (ScenarioRunner::*)(const Words&);
  struct ExpectFailed {
    nlohmann::json actual;
  };

  void Execute(const Words& words);
  Engine& engine();  // throws ScriptError before launch
  void Fail(nlohmann::json actual) { throw ExpectFailed{std::move(actual)}; }

  // Set-up.
  void Store(const Words& w);
  void ClockSet(const Words& w);
  void DeviceFact(const Words& w);
  void Intent(const Words& w);
  void Ads(const Words& w);
  void Seed(const Words& w);
  void Fps(const Words& w);
  void Remote(const Words& w);
  void Collector(const Words& w);
  // Playing.
  void Launch(const Words& w);
  void Quit(const Words& w);
  void Load(const Words& w);
  void RunSeconds(const Words& w);
  void Frames(const Words& w);
  void Pause(const Words& w);
  void Resume(const Words& w);
  void Back(const Words& w);
  void Press(const Words& w);
  void Call(const Words& w);
  void Set(const Words& w);
  void Mark(const Words& w);
  // Driving and contacts (ScenarioDriving.cpp).
  void KeyCommand(const Words& w);
  void Trigger(const Words& w);
  void Collide(const Words& w);
  // Prints the contact event for `trigger|collide` w; false when the engine would report none.
  bool Contact(const Words& w, const Collider& a, const Collider& b);
  void Autopilot(const Words& w);
  void Screenshot(const Words& w);
  // Checks (ScenarioExpect.cpp), by the word after `expect`; anything else is a field check.
  void Expect(const Words& w);
  void ExpectScene(const Words& w);
  void ExpectStore(const Words& w);
  void ExpectActive(const Words& w);
  void ExpectText(const Words& w);
  void ExpectColor(const Words& w);
  void ExpectInteractable(const Words& w);
  void ExpectTimescale(const Words& w);
  void ExpectQuality(const Words& w);  // the graphics level the renderer draws at, 0..5
  void ExpectVolume(const Words& w);
  void ExpectEvent(const Words& w);
  void ExpectCollector(const Words& w);
  void ExpectField(const Words& w);
  void Dump(const Words& w);

  void Step(long frames);
  CollectorStub& collector();
  DeviceState& device();
  AdSimulation& ads();

  static const std::map<std::string, Handler>& Commands();
  static const std::map<std::string, Handler>& Checks();

  Options options_;
  std::ostream& out_;
  std::ostream& err_;
  EventLog events_;
  std::shared_ptr<const SceneCatalog> catalog_;
  RemoteStub remote_;
  std::unique_ptr<CollectorStub> collector_;
  std::unique_ptr<Display> display_;  // windowed runs only; outlives each launch's engine
  std::unique_ptr<Engine> engine_;
  DeviceState device_;  // what the next launch starts with
  AdSimulation ads_;    // what the next launch's ad network offers
  uint64_t seed_ = 1;
  int fps_ = 50;
  bool ownSaveDir_ = false;
  std::string currentLine_;
};

}  // namespace tv
