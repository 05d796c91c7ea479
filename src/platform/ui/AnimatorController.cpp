/*
 * Named animation states, their keyframe tracks and the transitions between them are built from
 * JSON data. Load finds the file and caches the result, Parse turns it into a controller and
 * checks the references between its parts, and Evaluate and duration answer questions about it
 * during playback. Because names are checked while parsing, the animator can look up default and
 * target states without handling a missing one.
 */
#include "platform/ui/AnimatorController.h"

#include <mutex>

#include "platform/app/Engine.h"
#include "platform/data/DataFile.h"
#include "platform/log/Log.h"

namespace tv {

namespace {

// A key holds a time followed by width numbers: 1 for alpha, 3 for position and scale. A single
// value is kept in x, with y and z at 0.
AnimationTrack ParseTrack(const DataEntry& keys, size_t width) {
  if (!keys.IsList() || keys.size() == 0) keys.Fail("wants a list of keys");
  AnimationTrack track;
  for (const DataEntry& key : keys.Items()) {
    if (!key.IsList() || key.size() != width + 1)
      key.Fail("each key is [time, " + (width == 1 ? std::string("value") : "x, y, z") + "]");
    auto n = key.Items();
    float t = static_cast<float>(n[0].AsNumber(0, 1e6));
    // Equal times are accepted and make a jump: at exactly that time the earlier key's value
    // applies, and just after it the later one leads on.
    if (!track.keys.empty() && t < track.keys.back().first) n[0].Fail("key times must not go back");
    Vector3 v{n[1].AsFloat(), width > 1 ? n[2].AsFloat() : 0, width > 1 ? n[3].AsFloat() : 0};
    track.keys.emplace_back(t, v);
  }
  return track;
}
}  // namespace

// Values are held flat before the first key and after the last, and blended linearly between. With
// keys 0 at 0 s and 1 at 0.5 s, t = 0.2 gives 0.4.
Vector3 AnimationTrack::Evaluate(float t) const {
  if (keys.empty()) return {};
  if (t <= keys.front().first) return keys.front().second;
  for (size_t i = 1; i < keys.size(); ++i) {
    auto [t1, v1] = keys[i];
    if (t <= t1) {
      auto [t0, v0] = keys[i - 1];
      float span = t1 - t0;
      return span > 0 ? Vector3::Lerp(v0, v1, (t - t0) / span) : v1;
    }
  }
  return keys.back().second;
}

// The longest track sets the length. A state without tracks lasts 0 s, so an atEnd transition can
// leave it at the next LateUpdate.
float AnimatorController::State::duration() const {
  float d = 0;
  for (const auto* track : {&position, &scale, &alpha})
    if (*track) d = std::max(d, (*track)->duration());
  return d;
}

const AnimatorController::State* AnimatorController::FindState(const std::string& name) const {
  for (const State& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

// Parameters and states are read first because the default state and the transitions are checked
// against them.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string name,
                                                              const DataEntry& data) {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  data.AllowKeys({"parameters", "default", "states", "transitions"});
  if (auto parameters = data.Find("parameters"))
    for (const auto& [param, value] : parameters->Members()) c->parameters_[param] = value.AsBool();
  auto states = data.Find("states");
  // The error is attached to the states entry if there is one, otherwise to the whole document.
  if (!states || !states->IsObject() || states->size() == 0)
    (states ? *states : data).Fail("\"states\" must name at least one state");
  for (const auto& [stateName, s] : states->Members()) {
    State state;
    state.name = stateName;
    for (const auto& [key, value] : s.Members()) {
      if (key == "position")
        state.position = ParseTrack(value, 3);
      else if (key == "scale")
        state.scale = ParseTrack(value, 3);
      else if (key == "alpha")
        state.alpha = ParseTrack(value, 1);
      else if (key == "loop")
        state.loop = value.AsBool();
      else
        value.Fail("unknown key");
    }
    c->states_.push_back(std::move(state));
  }
  // Without a "default" key the first state in states_ is used.
  c->default_ = data.String("default", c->states_.front().name);
  if (!c->FindState(c->default_)) data.At("default").Fail("is not a state");
  if (auto transitions = data.Find("transitions"))
    for (const DataEntry& t : transitions->Items()) {
      t.AllowKeys({"from", "to", "when", "atEnd"});
      Transition tr;
      // A transition without "from" applies in any state.
      tr.from = t.String("from", "*");
      tr.to = t.String("to");
      tr.atEnd = t.Bool("atEnd", false);
      if ((tr.from != "*" && !c->FindState(tr.from)) || !c->FindState(tr.to))
        t.Fail("names a state that does not exist");
      if (auto when = t.Find("when"))
        for (const auto& [param, value] : when->Members()) {
          // GetBool reads an unknown name as false, so a misspelt parameter would otherwise go
          // unnoticed.
          if (!c->parameters_.contains(param)) value.Fail("needs declared bool parameters");
          tr.when.emplace_back(param, value.AsBool());
        }
      // With neither condition the transition would fire at the first chance, so its source state
      // would hardly be seen.
      if (tr.when.empty() && !tr.atEnd) t.Fail("needs \"when\" or \"atEnd\"");
      c->transitions_.push_back(std::move(tr));
    }
  return c;
}

// Animators that load the same file share one controller, which the cache keeps for the rest of
// the run, so later edits to the file aren't picked up.
std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<AnimatorController>> cache;
  // Refusing separators and dots keeps the path inside the animators folder and leaves the
  // extension to the next step.
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
    Debug::Log("animator controller \"" + name + "\": not a plain name");
    return nullptr;
  }
  std::filesystem::path file = Engine::Current().config().dataRoot / "animators" / (name + ".json");
  // The lock is held through reading and parsing, so two threads asking for the same file don't
  // both build it.
  std::lock_guard lock(mutex);
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  // A missing file isn't cached, so a later call looks on disk again.
  if (!std::filesystem::exists(file)) {
    Debug::Log(file.string() + ": no such animator controller");
    return nullptr;
  }
  auto controller = Parse(name, DataFile::Read(file).root());
  cache[file] = controller;
  return controller;
}

}  // namespace tv
