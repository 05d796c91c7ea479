/*
 * Replays a recorded run and measures how it ends. The constructor subscribes to scene events and
 * registers the object as the current CarWatch, so both are in place before Start loads anything.
 * PlayFrame then plays one recorded frame per call and refreshes the result that end() returns.
 */
#include "modes/replay/RunReplayer.h"

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "modes/replay/ReplayDriver.h"
#include "platform/app/Engine.h"
#include "platform/store/SqliteStore.h"

namespace tv {

// The tick list is copied into shared ownership, but `run` is kept by reference and must outlive
// the replayer.
RunReplayer::RunReplayer(Engine& engine, const RunRecording& run)
    : engine_(engine),
      run_(run),
      ticks_(std::make_shared<const std::vector<CarControls>>(run.ticks)),
      alive_(std::make_shared<RunReplayer*>(this)) {
  // The subscription is not removed on destruction, so the handler holds a weak pointer; once the
  // replayer is gone, lock() fails and the event does nothing.
  std::weak_ptr<RunReplayer*> alive = alive_;
  // The recorded run reseeded the random source when its scene loaded: so does the replay.
  engine.events().Subscribe([alive](const std::string& event) {
    const nlohmann::json e = nlohmann::json::parse(event);
    if (auto self = alive.lock();
        self && e.value("event", "") == "scene" && e.value("name", "") == (*self)->run_.scene) {
      (*self)->engine_.random().Seed((*self)->run_.seed);
      (*self)->startNs_ = (*self)->engine_.clock().timeNs;
    }
  });
  CarWatch::current = this;
}

RunReplayer::~RunReplayer() {
  // A newer replayer may have registered itself since, and its entry must stay.
  if (CarWatch::current == this) CarWatch::current = nullptr;
}

std::optional<std::string> RunReplayer::Start() {
  SqliteStore& store = engine_.store();
  // Emptied first, so that no key missing from the recording survives into the replay.
  store.DeleteAll();
  for (const auto& e : run_.store) {
    if (e.type == SqliteStore::Type::Int) store.SetInt(e.key, std::get<int>(e.value));
    if (e.type == SqliteStore::Type::Float) store.SetFloat(e.key, std::get<float>(e.value));
    if (e.type == SqliteStore::Type::String) store.SetString(e.key, std::get<std::string>(e.value));
  }
  GameManager::Instance()->currentMode = static_cast<Mode>(run_.mode);
  if (!LevelRun::Recorded(run_.scene) || !engine_.scenes().Load(run_.scene))
    return "its scene '" + run_.scene + "' is not a level scene of this game";
  if (run_.loadsInFrame) return std::nullopt;  // the first frame loads it, as in the run
  engine_.Settle();
  return CheckLevel();
}

std::optional<std::string> RunReplayer::CheckLevel() {
  checked_ = true;
  // Levels count from 1: with 20 levels, 0 and 21 are both refused.
  std::optional<int> count = LevelRun::LevelCount();
  if (!count || run_.level < 1 || run_.level > *count)
    return "its level " + std::to_string(run_.level) + " of '" + run_.scene +
           "' does not exist in this game";
  return std::nullopt;
}

std::optional<std::string> RunReplayer::PlayFrame(size_t index) {
  // Input and screen size go in before the frame runs, because the game reads them during it.
  engine_.input().Replace(run_.frames[index]);
  engine_.device().screenWidth = run_.screens[index].width;
  engine_.device().screenHeight = run_.screens[index].height;
  // Nanoseconds to seconds: 20,000,000 becomes 0.02.
  engine_.Frame(static_cast<double>(run_.frameNs[index]) * 1e-9);
  if (!checked_)
    if (auto refused = CheckLevel()) return refused;
  end_ = LevelRun::Measure(startNs_, finishNs_);
  return std::nullopt;
}

void RunReplayer::CarSpawned(GameObject& car) {
  car.AddComponent<ReplayDriver>()->ticks = ticks_;
}

}  // namespace tv
