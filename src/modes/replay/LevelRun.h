#pragma once

#include <optional>
#include <string>

#include "modes/replay/RunRecording.h"

namespace tv {

class GameObject;

// Whoever drives or watches the player's car of the running level besides the player: a
// recorder or a replay. At most one at a time.
class CarWatch {
 public:
  virtual ~CarWatch() = default;
  virtual void CarSpawned(GameObject& car) = 0;
  static inline CarWatch* current = nullptr;
};

// The seam between a level controller and the run's recorder, replay and ghost: the controller
// says when the player's car is on the road and when the player finished; the others read how
// the run stands.
struct LevelRun {
  // The level scenes whose runs are recorded, replayed and raced as ghosts.
  static bool Recorded(const std::string& scene);
  static void CarSpawned(GameObject& car, const std::string& scene, int level);
  static void Finished(GameObject& car);
  // The run as it stands: finished, failed or still going ("quit" if it ends now), the car's
  // position, coins picked up and lives left. Its time is the caller's to fill in.
  static RunEnd Now();
  // The level's clock has started: the intro is over and the run is on.
  static bool Started();
  // Now(), timed: game time since `startNs`, or up to the finish, which the first measure
  // that sees the run finished notes in `finishNs`.
  static RunEnd Measure(int64_t startNs, std::optional<int64_t>& finishNs);
  // How many levels the loaded scene has (numbered from 1); none when it is no level scene.
  static std::optional<int> LevelCount();
};

}  // namespace tv
