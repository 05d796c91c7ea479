#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/AnimatorController.h"

namespace tv {

// Plays the named states of its controller on its own object: the current state's tracks are
// applied every frame after Update, and transitions whose bool parameters match (and, for
// "atEnd" ones, whose state has played out) move it on, one per frame. A popup shown while the
// game is paused animates on real time with unscaledTime set.
class Animator : public Behaviour {
 public:
  std::shared_ptr<AnimatorController> controller;
  bool unscaledTime = false;

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  // Jumps to a state; `normalizedTime` 0..1 of its length (a looping state wraps further).
  void Play(const std::string& state) { Play(state, 0, 0); }
  void Play(const std::string& state, int layer, float normalizedTime);

  const std::string& stateName() const { return state_; }
  float stateTime() const { return time_; }  // seconds into the current state

  void Awake() override;
  // Shown again, it starts over from the default state; parameters keep their values.
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Enter(const std::string& state, float time);
  void Apply();

  std::map<std::string, bool> parameters_;
  std::string state_;
  float time_ = 0;
};

}  // namespace tv
