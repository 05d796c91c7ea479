#pragma once

#include <optional>
#include <string>

#include "modes/replay/GhostTrack.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

namespace tv {

// On the player's car in a level: keeps the car's pose at every physics tick from the moment
// the level's clock starts (the intro is over), and races it against the best finished run of this
// level so far, shown as a see-through car that touches nothing. A finish faster than the best
// becomes the new best. The "show_ghost" setting hides the ghost; the best is still kept.
class GhostRun : public Behaviour {
 public:
  std::string scene;
  int level = 0;
  Ref<GameObject> ghost;  // the see-through car, none when there is no best run or it is hidden
  int tick = 0;           // physics ticks since the level's clock started
  bool finished = false;
  double bestSeconds = 0;   // of the kept best run; 0 when there is none
  float ghostDistance = 0;  // metres between the ghost and the car, 0 without a ghost

  static void Attach(GameObject& car, const std::string& scene, int level);
  // The player crossed the finish: keeps this run when it beats the best.
  void Finished();

  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Build();
  std::optional<GhostTrack> best_;
  GhostTrack run_;
  bool started_ = false;
};

}  // namespace tv
