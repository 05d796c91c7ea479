#include "platform/ui/AnimatorController.h"

#include <fstream>
#include <mutex>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"

namespace tv {

namespace {
using Json = nlohmann::json;

AnimationTrack ParseTrack(const Json& keys, size_t width, const std::string& where) {
  if (!keys.is_array() || keys.empty()) throw std::runtime_error(where + " must be a list of keys");
  AnimationTrack track;
  for (const Json& key : keys) {
    if (!key.is_array() || key.size() != width + 1)
      throw std::runtime_error(where + ": each key is [time, " +
                               (width == 1 ? std::string("value") : "x, y, z") + "]");
    for (const Json& n : key)
      if (!n.is_number()) throw std::runtime_error(where + ": keys hold numbers only");
    float t = key[0].get<float>();
    if (t < 0 || (!track.keys.empty() && t < track.keys.back().first))
      throw std::runtime_error(where + ": key times must not go back");
    Vector3 v{key[1].get<float>(), width > 1 ? key[2].get<float>() : 0,
              width > 1 ? key[3].get<float>() : 0};
    track.keys.emplace_back(t, v);
  }
  return track;
}
}  // namespace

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

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string name, const Json& data) {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::move(name);
  if (!data.is_object()) throw std::runtime_error("the file must hold an object");
  for (auto& [key, value] : data.items())
    if (key != "parameters" && key != "default" && key != "states" && key != "transitions")
      throw std::runtime_error("unknown key \"" + key + "\"");
  const Json parameters = data.value("parameters", Json::object());
  for (auto& [param, value] : parameters.items()) {
    if (!value.is_boolean()) throw std::runtime_error("parameter \"" + param + "\" must be a bool");
    c->parameters_[param] = value.get<bool>();
  }
  const Json states = data.value("states", Json::object());
  if (!states.is_object() || states.empty())
    throw std::runtime_error("\"states\" must name at least one state");
  for (auto& [stateName, s] : states.items()) {
    std::string where = "state \"" + stateName + "\"";
    if (!s.is_object()) throw std::runtime_error(where + " must be an object");
    State state;
    state.name = stateName;
    for (auto& [key, value] : s.items()) {
      if (key == "position")
        state.position = ParseTrack(value, 3, where + " position");
      else if (key == "scale")
        state.scale = ParseTrack(value, 3, where + " scale");
      else if (key == "alpha")
        state.alpha = ParseTrack(value, 1, where + " alpha");
      else if (key == "loop" && value.is_boolean())
        state.loop = value.get<bool>();
      else
        throw std::runtime_error(where + ": unknown or bad key \"" + key + "\"");
    }
    c->states_.push_back(std::move(state));
  }
  c->default_ = data.value("default", c->states_.front().name);
  if (!c->FindState(c->default_))
    throw std::runtime_error("default state \"" + c->default_ + "\" is not a state");
  const Json transitions = data.value("transitions", Json::array());
  for (const Json& t : transitions) {
    Transition tr;
    tr.from = t.value("from", std::string("*"));
    tr.to = t.value("to", std::string());
    tr.atEnd = t.value("atEnd", false);
    if ((tr.from != "*" && !c->FindState(tr.from)) || !c->FindState(tr.to))
      throw std::runtime_error("transition " + t.dump() + " names a state that does not exist");
    const Json when = t.value("when", Json::object());
    for (auto& [param, value] : when.items()) {
      if (!c->parameters_.contains(param) || !value.is_boolean())
        throw std::runtime_error("transition " + t.dump() + " needs declared bool parameters");
      tr.when.emplace_back(param, value.get<bool>());
    }
    if (tr.when.empty() && !tr.atEnd)
      throw std::runtime_error("transition " + t.dump() + " needs \"when\" or \"atEnd\"");
    c->transitions_.push_back(std::move(tr));
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::Load(const std::string& name) {
  static std::mutex mutex;
  static std::map<std::filesystem::path, std::shared_ptr<AnimatorController>> cache;
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos) {
    Debug::Log("animator controller \"" + name + "\": not a plain name");
    return nullptr;
  }
  std::filesystem::path file = Engine::Current().config().dataRoot / "animators" / (name + ".json");
  std::lock_guard lock(mutex);
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  std::ifstream in(file);
  if (!in) {
    Debug::Log(file.string() + ": no such animator controller");
    return nullptr;
  }
  try {
    auto controller = Parse(name, Json::parse(in));
    cache[file] = controller;
    return controller;
  } catch (const std::exception& e) {
    Debug::Log(file.string() + ": " + e.what());
    return nullptr;
  }
}

}  // namespace tv
