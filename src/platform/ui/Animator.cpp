/*
 * The animator holds a current state name and a time within it, and reads the tracks and
 * transitions from a controller that may be shared. Awake copies the parameters, OnEnable enters
 * the default state, and LateUpdate advances the time, takes at most one transition and calls
 * Apply to write the pose. Play jumps straight to a state by the same Enter and Apply steps.
 */
#include "platform/ui/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tv {

namespace {
// Play is overloaded, so typed pointers pick the overload that each registration below refers to.
void (Animator::*const kPlay)(const std::string&) = &Animator::Play;
void (Animator::*const kPlayAt)(const std::string&, int, float) = &Animator::Play;

[[maybe_unused]] const auto kReflect = Reflect<Animator>("Animator")
                                           .Field("controller", &Animator::controller)
                                           .Field("unscaledTime", &Animator::unscaledTime)
                                           .Getter("stateName", &Animator::stateName)
                                           .Getter("stateTime", &Animator::stateTime)
                                           .Op("SetBool", &Animator::SetBool)
                                           .Op("GetBool", &Animator::GetBool)
                                           .Op("Play", kPlay)
                                           .Op("Play", kPlayAt);
}  // namespace

void Animator::Awake() {
  // The copy gives each animator its own values, so SetBool here doesn't affect others on the same
  // controller.
  if (controller) parameters_ = controller->parameters();
}

void Animator::OnEnable() {
  if (!controller) return;
  Enter(controller->defaultState(), 0);
  // The pose is written at once, without waiting for the next LateUpdate.
  Apply();
}

// Only the value changes here; a transition that depends on it is taken in a later LateUpdate.
// Undeclared names are logged and not added.
void Animator::SetBool(const std::string& name, bool value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    Debug::Log("Parameter '" + name + "' does not exist.");
    return;
  }
  it->second = value;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

// The layer is ignored. A normalizedTime of 0.5 in a state lasting 0.4 s starts it at 0.2 s.
void Animator::Play(const std::string& state, int /*layer*/, float normalizedTime) {
  const AnimatorController::State* s = controller ? controller->FindState(state) : nullptr;
  if (!s) {
    Debug::Log("Animator.Play: state '" + state + "' could not be found.");
    return;
  }
  Enter(state, normalizedTime * s->duration());
  Apply();
}

void Animator::Enter(const std::string& state, float time) {
  state_ = state;
  time_ = time;
}

void Animator::LateUpdate() {
  if (!controller) return;
  // A controller given after the object was shown starts from its default state.
  if (!controller->FindState(state_)) Enter(controller->defaultState(), 0);
  time_ += unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  const AnimatorController::State* current = controller->FindState(state_);
  // The first transition that fits wins, so their order in the controller is their priority.
  for (const auto& t : controller->transitions()) {
    if (t.from != "*" && t.from != state_) continue;
    // Without this, a "*" transition whose condition stays true would re-enter its own target and
    // restart it on every frame.
    if (t.from == "*" && t.to == state_) continue;
    // A looping state has no end, so atEnd transitions don't leave it.
    if (t.atEnd && (current->loop || time_ < current->duration())) continue;
    bool match = true;
    // All conditions must hold. An empty list matches, which is how a transition with only atEnd
    // fires.
    for (const auto& [param, value] : t.when) match = match && GetBool(param) == value;
    if (!match) continue;
    // Time past the end is dropped: leaving a 0.3 s state at 0.31 s starts the next one at 0.
    Enter(t.to, 0);
    break;
  }
  Apply();
}

// Properties for which the state has no track keep the value they had, including one left by an
// earlier state.
void Animator::Apply() {
  const AnimatorController::State* s = controller->FindState(state_);
  float d = s->duration();
  // A loop of 1 s at time 2.5 shows 0.5. The test on d avoids fmod by zero, which would give NaN;
  // a non-looping state past its end holds its last keys.
  float t = s->loop && d > 0 ? std::fmod(time_, d) : time_;
  Transform& tr = transform();
  if (s->position) {
    Vector3 p = s->position->Evaluate(t);
    // An object with a RectTransform is placed by its anchored position instead of localPosition.
    if (auto* rt = gameObject().GetComponent<RectTransform>())
      rt->SetAnchoredPosition(p);
    else
      tr.localPosition = p;
  }
  if (s->scale) tr.localScale = s->scale->Evaluate(t);
  if (s->alpha) {
    auto* group = gameObject().GetComponent<CanvasGroup>();
    if (!group) group = gameObject().AddComponent<CanvasGroup>();
    group->alpha = s->alpha->Evaluate(t).x;
  }
}

}  // namespace tv
