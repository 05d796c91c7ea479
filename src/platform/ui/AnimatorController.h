#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/data/DataEntry.h"
#include "platform/math/Vector3.h"
#include "platform/reflect/Codec.h"

namespace tv {

// Keyframes of one animated value: (time in seconds, value), linear in between, held before
// the first and after the last key.
struct AnimationTrack {
  std::vector<std::pair<float, Vector3>> keys;
  Vector3 Evaluate(float t) const;
  float duration() const { return keys.empty() ? 0 : keys.back().first; }
};

// The states, bool parameters and transitions an Animator plays, as data in
// data/animators/<name>.json:
//   { "parameters": {"SlideDown": false},
//     "default": "Hidden",
//     "states": { "Down": { "position": [[0, 0, 300, 0], [0.5, 0, 0, 0]],
//                           "scale": [[t, x, y, z], ...], "alpha": [[t, a], ...],
//                           "loop": false } },
//     "transitions": [ {"from": "Hidden", "to": "Down", "when": {"SlideDown": true}},
//                      {"from": "Pop", "to": "Idle", "atEnd": true},
//                      {"from": "*", "to": "Gone", "when": {"Hide": true}} ] }
// position is the element's anchored position (its local position when it has no rectangle),
// scale its local scale, alpha the opacity of it and everything under it. A state lasts as
// long as its longest track; a looping state starts over.
class AnimatorController {
 public:
  struct State {
    std::string name;
    std::optional<AnimationTrack> position, scale, alpha;
    bool loop = false;
    float duration() const;
  };
  struct Transition {
    std::string from;  // "*" for any state
    std::string to;
    std::vector<std::pair<std::string, bool>> when;  // every parameter must have its value
    bool atEnd = false;                              // and the state must have played out
  };

  const std::string& name() const { return name_; }
  const std::map<std::string, bool>& parameters() const { return parameters_; }
  const std::string& defaultState() const { return default_; }
  const State* FindState(const std::string& name) const;
  const std::vector<Transition>& transitions() const { return transitions_; }

  // Throws DataError naming the file and the faulty entry.
  static std::shared_ptr<AnimatorController> Parse(std::string name, const DataEntry& data);
  // data/animators/<name>.json of the running game, parsed once; null (with a log line) when
  // there is no such file or the name is not a plain one. A damaged file throws DataError
  // naming the file and the entry: the scene that wants it cannot be built as written.
  static std::shared_ptr<AnimatorController> Load(const std::string& name);

 private:
  std::string name_;
  std::map<std::string, bool> parameters_;
  std::string default_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
};

// Scene data names a controller by its file name without extension, e.g. "LightsPanel".
template <>
struct AssetTraits<AnimatorController> {
  static constexpr bool defined = true;
  static std::shared_ptr<AnimatorController> Load(const std::string& name) {
    return AnimatorController::Load(name);
  }
  static std::string Name(const AnimatorController& c) { return c.name(); }
};

}  // namespace tv
