/*
 * Plays a text script against the game line by line and logs what happens as JSON events. Run
 * splits each line into words and Execute passes them to the handler for the first word; a handler
 * reports trouble by throwing, which ends the script. Set-up lives in device_, ads_ and seed_
 * until Launch copies it into a new engine, and Quit copies the device and ads back, so changes
 * made during play reach the next launch. While a game runs, device() and ads() return the
 * engine's own state instead. The run and frames commands both advance the game through Step.
 */
#include "app/scenario/ScenarioRunner.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/scenario/ObjectFinder.h"
#include "app/scenario/ValueText.h"
#include "platform/ads/AdNetwork.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreEvent.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
// Starting from an explicit object makes an empty store print as {} and not as null. Visiting the
// variant keeps each entry's own JSON type.
nlohmann::json StoreJson(const SqliteStore& store) {
  nlohmann::json out = nlohmann::json::object();
  for (auto& e : store.All()) std::visit([&](const auto& v) { out[e.key] = v; }, e.value);
  return out;
}

// Recurses through the transform tree. Destroyed or inactive children are left out with everything
// below them, but the object passed in is not tested, so callers pick the roots.
nlohmann::json ObjectsJson(const GameObject& o) {
  nlohmann::json components = nlohmann::json::array();
  for (auto& b : o.behaviours())
    if (!b->IsDestroyed() && b->type()) components.push_back(b->type()->name());
  nlohmann::json children = nlohmann::json::array();
  for (Transform* child : o.transform().children())
    if (!child->gameObject().IsDestroyed() && child->gameObject().activeSelf())
      children.push_back(ObjectsJson(child->gameObject()));
  nlohmann::json j = {{"name", o.name}, {"tag", o.tag}, {"components", components}};
  if (!children.empty()) j["children"] = children;
  return j;
}

// "2026-12-22T07:30:00+01:00" (or ...Z) as UTC and the offset in minutes.
std::pair<std::chrono::system_clock::time_point, int> ParseClock(const std::string& text) {
  int y, mo, d, h, mi, s;
  char rest[16] = {};
  // Six fields are required and the zone is optional: text without one still gives 6, leaves rest
  // empty and is read as UTC. The width in %15s leaves room in rest for the terminator.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%15s", &y, &mo, &d, &h, &mi, &s, rest) < 6)
    throw ScriptError("clock set wants 2026-12-22T07:30:00+01:00, got '" + text + "'");
  int offset = 0;
  std::string zone = rest;
  if (!zone.empty() && zone != "Z") {
    int oh, om;
    char sign;
    if (std::sscanf(zone.c_str(), "%c%2d:%2d", &sign, &oh, &om) != 3 ||
        (sign != '+' && sign != '-'))
      throw ScriptError("bad UTC offset '" + zone + "'");
    // The sign covers hours and minutes together: -03:30 gives -1 * (3 * 60 + 30) = -210.
    offset = (sign == '-' ? -1 : 1) * (oh * 60 + om);
  }
  using namespace std::chrono;
  year_month_day date{year(y), month(static_cast<unsigned>(mo)), day(static_cast<unsigned>(d))};
  // date.ok() knows month lengths and leap years, so 2026-02-29 fails. Second 60 is accepted and
  // rolls over into the next minute.
  if (!date.ok() || h > 23 || mi > 59 || s > 60) throw ScriptError("no such date '" + text + "'");
  auto local = sys_days(date) + hours(h) + minutes(mi) + seconds(s);
  // Local time minus its offset is UTC: 07:30 at +01:00 has offset 60 and gives 06:30.
  return {local - minutes(offset), offset};
}

// A call or set argument: "@OBJECT" passes the object OBJECT names, and "@Class.field" (an
// object form of its own) the object held there; anything else is a plain value.
Value Argument(const Word& w) {
  if (w.quoted || !w.text.starts_with("@")) return ParseValue(w);
  // A missing character gives npos, the largest value. "@Player.target" has a dot and no colon, so
  // it is the field form and keeps its @. "@Player" compares npos with npos, which is false, and
  // loses the @. So does a word whose colon comes before its first dot.
  bool fieldForm = w.text.find('.') < w.text.find(':');
  return Value(&ObjectFinder::Object(fieldForm ? w.text : w.text.substr(1)));
}

// Two random numbers in the name make a clash with another run's folder unlikely;
// create_directories would accept an existing folder without complaint.
std::filesystem::path FreshSaveDir() {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() /
             ("tarvelo-scenario-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(dir);
  return dir;
}
}  // namespace

ScenarioRunner::ScenarioRunner(Options options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)),
      out_(out),
      err_(err),
      events_(out, err, [this]() -> std::pair<long, double> {
        // Events can be logged with no game running, for example by a store command before launch;
        // they get frame 0 and time 0. engine_ is read at each call, so one log serves every
        // launch.
        if (!engine_) return {0, 0};
        return {static_cast<long>(engine_->clock().frameCount),
                engine_->clock().realtimeSinceStartup};
      }) {
  // ownSaveDir_ marks the folder as the runner's to delete; a folder the caller named is left in
  // place.
  if (options_.saveDir.empty()) {
    options_.saveDir = FreshSaveDir();
    ownSaveDir_ = true;
  }
  device_.utcOffsetMinutes = LocalUtcOffsetMinutes();
  if (options_.callBack) device_.intentExtras["call_back"] = *options_.callBack;
  ads_ = options_.settings.adSimulation;
}

ScenarioRunner::~ScenarioRunner() {
  // The engine goes first because its save folder is deleted next. Passing an error code keeps a
  // failed removal from throwing out of the destructor.
  engine_.reset();
  if (ownSaveDir_) {
    std::error_code ec;
    std::filesystem::remove_all(options_.saveDir, ec);
  }
}

// Handlers get the whole line with the command as word 0, so the counts they give Arity include
// it. "run" leads to RunSeconds, not to Run, which is the entry point.
const std::map<std::string, ScenarioRunner::Handler>& ScenarioRunner::Commands() {
  static const std::map<std::string, Handler> commands = {
      {"store", &ScenarioRunner::Store},
      {"clock", &ScenarioRunner::ClockSet},
      {"device", &ScenarioRunner::DeviceFact},
      {"seed", &ScenarioRunner::Seed},
      {"intent", &ScenarioRunner::Intent},
      {"ads", &ScenarioRunner::Ads},
      {"fps", &ScenarioRunner::Fps},
      {"launch", &ScenarioRunner::Launch},
      {"quit", &ScenarioRunner::Quit},
      {"load", &ScenarioRunner::Load},
      {"run", &ScenarioRunner::RunSeconds},
      {"frames", &ScenarioRunner::Frames},
      {"pause", &ScenarioRunner::Pause},
      {"resume", &ScenarioRunner::Resume},
      {"back", &ScenarioRunner::Back},
      {"call", &ScenarioRunner::Call},
      {"press", &ScenarioRunner::Press},
      {"set", &ScenarioRunner::Set},
      {"mark", &ScenarioRunner::Mark},
      {"expect", &ScenarioRunner::Expect},
      {"dump", &ScenarioRunner::Dump},
      {"key", &ScenarioRunner::KeyCommand},
      {"trigger", &ScenarioRunner::Trigger},
      {"collide", &ScenarioRunner::Collide},
      {"autopilot", &ScenarioRunner::Autopilot},
      {"remote", &ScenarioRunner::Remote},
      {"collector", &ScenarioRunner::Collector},
      {"screenshot", &ScenarioRunner::Screenshot},
  };
  return commands;
}

// Stops at the first line that fails, without reading the rest. A game still running when the
// script ends is left to the destructor.
int ScenarioRunner::Run(std::istream& script) {
  try {
    // Loaded before any line is read, so bad data ends the run with a message that has no line
    // number.
    catalog_ = SceneCatalog::Load(options_.dataRoot);
  } catch (const DataError& e) {
    err_ << "tarvelo: " << e.what() << '\n';
    return 2;
  }
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    try {
      Words words = SplitLine(line);
      if (words.empty()) continue;
      // Kept for engine(), which quotes it in its error. Blank and comment-only lines never get
      // this far.
      currentLine_ = line;
      Execute(words);
    } catch (const ScriptError& e) {
      err_ << options_.scriptName << ":" << number << ": " << e.what() << '\n';
      return 2;
    } catch (const ExpectFailed& f) {
      // Goes to the event log as well as to err_, so a reader of the events alone sees which check
      // failed and what value it found.
      events_.Add(
          {{"event", "expect_failed"}, {"line", number}, {"command", line}, {"actual", f.actual}});
      err_ << options_.scriptName << ":" << number << ": expect failed: " << line
           << " (actual: " << f.actual.dump() << ")\n";
      return 1;
    } catch (const DataError& e) {
      err_ << options_.scriptName << ":" << number << ": " << e.what() << '\n';
      return 2;
    }
  }
  return 0;
}

void ScenarioRunner::Execute(const Words& words) {
  const auto& commands = Commands();
  // A quoted first word counts as text, so it never matches a command.
  auto it = words[0].quoted ? commands.end() : commands.find(words[0].text);
  if (it == commands.end()) throw ScriptError("unknown command '" + words[0].text + "'");
  (this->*(it->second))(words);
}

// Handlers also call this with the result unused, as a guard: a script that forgot to launch then
// gets this message before any object is looked up.
Engine& ScenarioRunner::engine() {
  if (!engine_) throw ScriptError("'" + currentLine_ + "' needs a running game: launch first");
  return *engine_;
}

// Lets one command work both before launch, on the state the next game will start with, and during
// play, on the live state.
DeviceState& ScenarioRunner::device() {
  return engine_ ? engine_->device() : device_;
}

AdSimulation& ScenarioRunner::ads() {
  return engine_ ? engine_->adNetwork().simulation() : ads_;
}

// The wide arity check only makes w[1] readable; each form then checks its own count. Both
// branches leave a usable pointer in store, so the commands below need not know whether a game is
// running.
void ScenarioRunner::Store(const Words& w) {
  Arity(w, 2, 5, "store clear | store set KEY int|float|string VALUE | store del KEY");
  // Before launch the store is opened just for this line, as the device's saved state.
  std::unique_ptr<SqliteStore> offline;
  SqliteStore* store = nullptr;
  if (engine_) {
    store = &engine_->store();
  } else {
    offline = SqliteStore::Open(options_.saveDir / "store.sqlite", [this](const std::string& l) {
      events_.Add({{"event", "log"}, {"text", l}});
    });
    // Set before any write, so offline changes are logged too. StoreEvent yields JSON text, which
    // is parsed so that the log receives an object.
    offline->SetObserver([this](const SqliteStore::Change& c) {
      events_.Add(nlohmann::json::parse(StoreEvent(c)));
    });
    store = offline.get();
  }
  if (w[1] == "clear") {
    Arity(w, 2, 2, "store clear");
    store->DeleteAll();
  } else if (w[1] == "del") {
    Arity(w, 3, 3, "store del KEY");
    store->DeleteKey(w[2].text);
  } else if (w[1] == "set") {
    Arity(w, 5, 5, "store set KEY int|float|string VALUE");
    const std::string& key = w[2].text;
    // The script must name the type because the word cannot: 5 could be an int, a float or text.
    // With string the word is stored as written.
    if (w[3] == "int")
      store->SetInt(key, static_cast<int>(ParseLong(w[4], "an int value")));
    else if (w[3] == "float")
      store->SetFloat(key, static_cast<float>(ParseDouble(w[4], "a float value")));
    else if (w[3] == "string")
      store->SetString(key, w[4].text);
    else
      throw ScriptError("store set wants int, float or string, got '" + w[3].text + "'");
  } else {
    throw ScriptError("store wants clear, set or del, got '" + w[1].text + "'");
  }
}

void ScenarioRunner::ClockSet(const Words& w) {
  Arity(w, 3, 3, "clock set 2026-12-22T07:30:00+01:00");
  if (!(w[1] == "set")) throw ScriptError("usage: clock set 2026-12-22T07:30:00+01:00");
  auto [utc, offset] = ParseClock(w[2].text);
  DeviceState& d = device();
  d.clockBase = utc;
  // The time is kept together with the realtime at which it was set; with no engine running that
  // is 0.
  d.clockSetAt = engine_ ? engine_->clock().realtimeSinceStartup : 0;
  d.utcOffsetMinutes = offset;
}

void ScenarioRunner::DeviceFact(const Words& w) {
  Arity(w, 3, 4, "device language|memory|screen|network|store|installed|id VALUE");
  DeviceState& d = device();
  const std::string& what = w[1].text;
  if (what == "language") {
    auto language = Codec<SystemLanguage>::Decode(ParseValue(w[2]));
    // Decoding is not enough: the number must also lie in 0..42, so 43 is refused even if it
    // decodes.
    if (!language || static_cast<int>(*language) < 0 || static_cast<int>(*language) > 42)
      throw ScriptError("unknown language '" + w[2].text + "'");
    d.language = *language;
  } else if (what == "memory") {
    d.systemMemorySize = static_cast<int>(ParseLong(w[2], "memory (MB)"));
  } else if (what == "screen") {
    // Only screen takes two values, which is why the first check allows a fourth word.
    Arity(w, 4, 4, "device screen WIDTH HEIGHT");
    d.screenWidth = static_cast<int>(ParseLong(w[2], "screen width"));
    d.screenHeight = static_cast<int>(ParseLong(w[3], "screen height"));
    if (d.screenWidth <= 0 || d.screenHeight <= 0) throw ScriptError("screen size must be > 0");
  } else if (what == "network") {
    if (w[2] == "none")
      d.network = NetworkReachability::NotReachable;
    else if (w[2] == "wifi")
      d.network = NetworkReachability::ReachableViaLocalAreaNetwork;
    else if (w[2] == "mobile")
      d.network = NetworkReachability::ReachableViaCarrierDataNetwork;
    else
      throw ScriptError("device network wants none, wifi or mobile");
  } else if (what == "store") {
    if (!(w[2] == "on") && !(w[2] == "off")) throw ScriptError("device store wants on or off");
    d.storeAppInstalled = w[2] == "on";
  } else if (what == "installed") {
    d.installedPackages.insert(w[2].text);
  } else if (what == "id") {
    d.uniqueIdentifier = w[2].text;
  } else {
    throw ScriptError("unknown device fact '" + what + "'");
  }
}

void ScenarioRunner::Intent(const Words& w) {
  Arity(w, 3, 3, "intent call_back TEXT");
  if (!(w[1] == "call_back")) throw ScriptError("intent knows only the call_back extra");
  device().intentExtras["call_back"] = w[2].text;
}

void ScenarioRunner::Ads(const Words& w) {
  static constexpr const char* kUsage =
      "ads interstitial|rewarded fill|nofill | ads show complete|early|fail | "
      "ads duration SECONDS | ads revenue VALUE";
  Arity(w, 3, 3, kUsage);
  AdSimulation& sim = ads();
  const std::string& what = w[1].text;
  if (what == "interstitial" || what == "rewarded") {
    // Checked first because the assignment below would turn any word other than fill into false.
    if (!(w[2] == "fill") && !(w[2] == "nofill"))
      throw ScriptError("ads " + what + " wants fill or nofill");
    (what == "interstitial" ? sim.interstitialFill : sim.rewardedFill) = w[2] == "fill";
  } else if (what == "show") {
    if (w[2] == "complete")
      sim.show = AdShowOutcome::Complete;
    else if (w[2] == "early")
      sim.show = AdShowOutcome::Early;
    else if (w[2] == "fail")
      sim.show = AdShowOutcome::Fail;
    else
      throw ScriptError("ads show wants complete, early or fail");
  } else if (what == "duration") {
    double seconds = ParseDouble(w[2], "ads duration");
    if (seconds <= 0) throw ScriptError("ads duration wants seconds > 0");
    sim.duration = seconds;
  } else if (what == "revenue") {
    double revenue = ParseDouble(w[2], "ads revenue");
    if (revenue < 0) throw ScriptError("ads revenue wants a value >= 0");
    sim.revenue = revenue;
  } else {
    throw ScriptError(std::string("usage: ") + kUsage);
  }
}

void ScenarioRunner::Seed(const Words& w) {
  Arity(w, 2, 2, "seed N");
  // Kept for later launches. A running game is reseeded at once as well, so its random sequence
  // starts over from here.
  seed_ = static_cast<uint64_t>(ParseLong(w[1], "the seed"));
  if (engine_) engine_->random().Seed(seed_);
}

void ScenarioRunner::Fps(const Words& w) {
  Arity(w, 2, 2, "fps N");
  long fps = ParseLong(w[1], "fps");
  // Step divides by fps_, so 0 must not get through. At 50 a frame lasts 1 / 50 = 0.02 s.
  if (fps < 1 || fps > 1000) throw ScriptError("fps must be 1..1000");
  fps_ = static_cast<int>(fps);
}

void ScenarioRunner::Remote(const Words& w) {
  constexpr const char* kUsage =
      "remote set KEY VALUE | remote answer TEXT | remote clear | remote fail | "
      "remote throttle SECONDS | remote offline | remote unavailable";
  // The forms differ in length, so this only makes w[1] readable. Those without a value share the
  // check in the last branch.
  if (w.size() < 2) throw ScriptError(std::string("usage: ") + kUsage);
  if (w[1] == "set") {
    Arity(w, 4, 4, "remote set KEY VALUE");
    // A quoted word is a JSON string; anything else must be a JSON literal (2.9, true, [1]).
    nlohmann::json value =
        w[3].quoted ? nlohmann::json(w[3].text) : nlohmann::json::parse(w[3].text, nullptr, false);
    // The parse is told not to throw and returns a discarded value for bad JSON. An unquoted 2.9
    // becomes a number, a quoted one a string, and an unquoted hello ends up here.
    if (value.is_discarded())
      throw ScriptError("remote set wants a JSON value, got '" + w[3].text + "'");
    remote_.Set(w[2].text, std::move(value));
  } else if (w[1] == "answer") {
    Arity(w, 3, 3, "remote answer TEXT");
    remote_.Answer(w[2].text);
  } else if (w[1] == "throttle") {
    Arity(w, 3, 3, "remote throttle SECONDS");
    long seconds = ParseLong(w[2], "throttle seconds");
    if (seconds < 0) throw ScriptError("remote throttle wants seconds >= 0");
    remote_.Throttle(seconds);
  } else {
    Arity(w, 2, 2, kUsage);
    if (w[1] == "clear")
      remote_.Clear();
    else if (w[1] == "fail")
      remote_.Fail();
    else if (w[1] == "offline")
      remote_.Offline();
    else if (w[1] == "unavailable")
      remote_.Unavailable();
    else
      throw ScriptError(std::string("usage: ") + kUsage);
  }
}

CollectorStub& ScenarioRunner::collector() {
  if (!collector_) throw ScriptError("no collector: 'collector start' first");
  return *collector_;
}

void ScenarioRunner::Collector(const Words& w) {
  Arity(w, 2, 3, "collector start | collector fail BATCHES");
  if (w[1] == "start") {
    Arity(w, 2, 2, "collector start");
    // A second start keeps the existing stub. Launch is what reads its address, so a collector
    // started during play is first used by the next launch.
    if (!collector_) collector_ = std::make_unique<CollectorStub>();
  } else if (w[1] == "fail") {
    Arity(w, 3, 3, "collector fail BATCHES");
    long batches = ParseLong(w[2], "batches");
    if (batches < 0) throw ScriptError("collector fail wants a count >= 0");
    collector().FailNext(static_cast<int>(batches));
  } else {
    throw ScriptError("usage: collector start | collector fail BATCHES");
  }
}

void ScenarioRunner::Launch(const Words& w) {
  Arity(w, 1, 1, "launch");
  if (engine_) throw ScriptError("the game is already running; quit first");
  EngineConfig config;
  config.saveDir = options_.saveDir;
  config.dataRoot = options_.dataRoot;
  // The engine gets copies. From here on device() and ads() lead to the engine's own, and these
  // members stay as they are until Quit.
  config.device = device_;
  config.ads = ads_;
  config.seed = seed_;
  config.settings = options_.settings;
  config.settings.remoteSettingsUrl = remote_.UrlForLaunch();
  config.settings.analyticsUrl = collector_ ? collector_->url() : "";
  config.awaitBackgroundResults = true;
  // Both sources feed the one event log: hub events arrive as JSON text and are parsed, while log
  // lines are wrapped in a "log" event.
  config.observe = [this](EventHub& hub, Log& log) {
    hub.Subscribe([this](const std::string& event) { events_.Add(nlohmann::json::parse(event)); });
    log.AddReceiver([this](const std::string& line) {
      events_.Add({{"event", "log"}, {"text", line}});
    });
  };
  // The window is made once and kept across launches, so it takes its size from the screen at the
  // first windowed launch. A failure becomes a ScriptError so that Run can report it with the line
  // number.
  if (options_.windowed && !display_) {
    try {
      display_ = std::make_unique<Display>(
          DisplayOptions{device_.screenWidth, device_.screenHeight, true, false});
    } catch (const std::runtime_error& e) {
      throw ScriptError(std::string(e.what()) + " (use --headless to run without one)");
    }
  }
  engine_ = LaunchGame(std::move(config), *catalog_);
  if (options_.launched) options_.launched(*engine_);
}

void ScenarioRunner::Quit(const Words& w) {
  Arity(w, 1, 1, "quit");
  // Runs before the copies below, so they include what the game changes while closing. The engine
  // must live until the last copy is made.
  engine().Quit();
  // The next launch starts from the device as this run left it, clock included; its intent is
  // its own.
  device_ = engine_->device();
  // The time reached becomes the new base, and clockSetAt returns to 0, the value ClockSet also
  // uses when no engine runs.
  device_.clockBase = Device::UtcNow();
  device_.clockSetAt = 0;
  device_.intentExtras.clear();
  ads_ = engine_->adNetwork().simulation();
  engine_.reset();
}

void ScenarioRunner::Load(const Words& w) {
  Arity(w, 2, 2, "load SCENE | load INDEX");
  // Lets a script begin playing with load alone; the word list stands for a plain launch line.
  if (!engine_) Launch({Word{"launch"}});
  Value target = ParseValue(w[1]);
  // An unquoted 2 picks a scene by index, while a quoted one looks for a scene of that name.
  bool ok = target.isNumber() && !w[1].quoted
                ? engine().scenes().Load(static_cast<int>(target.number()))
                : engine().scenes().Load(w[1].text);
  if (!ok) throw ScriptError("no scene '" + w[1].text + "'");
  engine().Settle();
}

// The engine is fetched even for 0 frames, so the call throws before launch whatever the count.
void ScenarioRunner::Step(long frames) {
  Engine& e = engine();
  for (long i = 0; i < frames; ++i) {
    e.Frame(1.0 / fps_);
    if (display_) {
      // Closing the window becomes a quit request, so it ends the game through the same test below
      // as a request from the game.
      if (!display_->PumpEvents(e)) e.RequestQuit();
      display_->Present(e);
    }
    if (e.quitRequested()) {
      // Goes through the quit command so that device and ad state carry over to the next launch.
      // That destroys the engine behind e, so the loop must return at once; the remaining frames
      // are dropped.
      Quit({Word{"quit"}});
      return;
    }
  }
}

void ScenarioRunner::RunSeconds(const Words& w) {
  Arity(w, 2, 2, "run SECONDS");
  double seconds = ParseDouble(w[1], "run's seconds");
  if (seconds < 0) throw ScriptError("run wants seconds >= 0");
  // Rounds to the nearest frame: at 50 fps, 0.25 s is 12.5 and gives 13 frames. Truncating could
  // lose one to floating point, as 0.29 s at 100 fps comes out just under 29.
  Step(std::lround(seconds * fps_));
}

void ScenarioRunner::Frames(const Words& w) {
  Arity(w, 2, 2, "frames N");
  long n = ParseLong(w[1], "frames");
  if (n < 0) throw ScriptError("frames wants N >= 0");
  Step(n);
}

void ScenarioRunner::Pause(const Words& w) {
  Arity(w, 1, 1, "pause");
  engine().SetApplicationPaused(true);
}

void ScenarioRunner::Resume(const Words& w) {
  Arity(w, 1, 1, "resume");
  engine().SetApplicationPaused(false);
}

void ScenarioRunner::Back(const Words& w) {
  Arity(w, 1, 1, "back");
  engine().input().Press(Key::Back);
  engine().input().Release(Key::Back);
}

void ScenarioRunner::Press(const Words& w) {
  Arity(w, 2, 2, "press OBJECT");
  engine();
  const std::string& name = w[1].text;
  // Hidden objects are found too, so pressing one need not end the script as an unknown object
  // would.
  GameObject* object = &ObjectFinder::ObjectIncludingHidden(name);
  auto* button = object->GetComponent<Button>();
  if (!button) throw ScriptError("'" + name + "' has no button");
  std::string why = button->BlockedReason();
  // A player's finger lands on whatever is drawn over the button's middle.
  if (auto* rect = object->GetComponent<RectTransform>(); rect && why.empty()) {
    Canvas::PressTarget target = Canvas::PressAtCentreOf(*rect);
    // The control that would take the press decides, not the topmost object, so a label drawn over
    // the button does not block it if the press still reaches the button. With nothing on top,
    // nothing covers it.
    if (target.top && target.control != button) why = "covered by " + target.top->name;
  }
  nlohmann::json event = {{"event", "press"}, {"object", name}, {"ok", why.empty()}};
  if (!why.empty()) event["why"] = why;
  // Logged before the press, so events it causes come after this one. A blocked press is not a
  // script error: the script goes on and can check the event.
  events_.Add(event);
  if (why.empty()) button->Press();
  engine().Settle();
}

void ScenarioRunner::Call(const Words& w) {
  if (w.size() < 2) throw ScriptError("usage: call Class.Operation ARGS...");
  engine();
  auto m = ObjectFinder::ResolveMember(w[1].text);
  // Asked apart from Call, so that a misspelt operation and unsuitable arguments give different
  // messages.
  if (!m.type->HasOp(m.member))
    throw ScriptError(m.type->name() + " has no operation '" + m.member + "'");
  std::vector<Value> args;
  for (size_t i = 2; i < w.size(); ++i) {
    args.push_back(Argument(w[i]));
  }
  if (!m.type->Call(m.target, m.member, args))
    throw ScriptError("no overload of " + m.type->name() + "." + m.member + " takes these " +
                      std::to_string(args.size()) + " argument(s)");
  engine().Settle();
}

void ScenarioRunner::Set(const Words& w) {
  Arity(w, 3, 3, "set Class.field VALUE");
  engine();
  auto m = ObjectFinder::ResolveMember(w[1].text);
  const FieldInfo* field = m.type->FindField(m.member);
  if (!field) throw ScriptError(m.type->name() + " has no field '" + m.member + "'");
  if (!field->set) throw ScriptError(m.type->name() + "." + m.member + " is read-only");
  // A resolved member can also carry an index or a suffix. Those are refused, since the setter
  // below would replace the whole field with a value meant for one part.
  if (m.index >= 0 || !m.suffix.empty())
    throw ScriptError("set writes a whole field, not '" + w[1].text + "'");
  Value value = Argument(w[2]);
  // The field's setter judges the value and returns false when it does not fit.
  if (!field->set(m.target, value))
    throw ScriptError(m.type->name() + "." + m.member + " cannot take '" + w[2].text + "'");
  engine().Settle();
}

void ScenarioRunner::Screenshot(const Words& w) {
  Arity(w, 2, 2, "screenshot FILE.png");
  Engine& e = engine();
  if (!display_) throw ScriptError("screenshot needs a window: run the script without --headless");
  std::filesystem::path file = w[1].text;
  // The comparison is case-sensitive, so shot.PNG is refused.
  if (file.extension() != ".png") throw ScriptError("screenshot writes PNG: name a FILE.png");
  try {
    display_->SaveScreenshot(e, file);
  } catch (const std::runtime_error& error) {
    throw ScriptError(error.what());
  }
  events_.Add({{"event", "screenshot"}, {"file", file.string()}});
}

void ScenarioRunner::Mark(const Words& w) {
  Arity(w, 1, 1, "mark");
  events_.Mark();
}

void ScenarioRunner::Dump(const Words& w) {
  Arity(w, 2, 2, "dump store | dump CLASS | dump objects | dump events | dump collector");
  const std::string& what = w[1].text;
  if (what == "collector") {
    events_.Add({{"event", "dump"}, {"collector", collector().Summary()}});
  } else if (what == "events") {
    // SinceMark is evaluated before Add runs, so the dump does not contain itself.
    events_.Add({{"event", "dump"}, {"events", events_.SinceMark()}});
  } else if (what == "store") {
    events_.Add({{"event", "dump"}, {"store", StoreJson(engine().store())}});
  } else if (what == "objects") {
    nlohmann::json roots = nlohmann::json::array();
    // Uses the search as a walk: returning false reports no match, so it moves on to the next
    // object. Only roots are collected, because ObjectsJson reaches their children.
    engine().world().FindInSceneOrder([&](GameObject& o) {
      if (!o.transform().parent() && o.activeSelf()) roots.push_back(ObjectsJson(o));
      return false;
    });
    events_.Add({{"event", "dump"}, {"objects", roots}});
  } else {
    engine();
    const TypeInfo& type = ObjectFinder::Class(what);
    Behaviour* instance = type.ResolveInstance();
    nlohmann::json fields = nlohmann::json::object();
    // With no instance to read from, only static fields are listed; the others are left out.
    for (const FieldInfo& f : type.fields())
      if (f.isStatic || instance) fields[f.name] = ToJson(f.get(instance));
    events_.Add({{"event", "dump"}, {"class", type.name()}, {"fields", fields}});
  }
}

}  // namespace tv
