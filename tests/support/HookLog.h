#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"

namespace tv::test {

// Collects "Object.Hook" lines from every Recorder while it lives. Recorders are made by
// AddComponent, which may already run Awake, so they find the log through a global slot rather
// than through a field set after creation.
class HookLog {
 public:
  HookLog() : previous_(current_) { current_ = this; }
  ~HookLog() { current_ = previous_; }
  HookLog(const HookLog&) = delete;
  HookLog& operator=(const HookLog&) = delete;

  static void Add(std::string line) {
    if (current_) current_->lines_.push_back(std::move(line));
  }

  const std::vector<std::string>& lines() const { return lines_; }
  // The lines so far, leaving the log empty for the next step of a test.
  std::vector<std::string> Take() { return std::exchange(lines_, {}); }
  // Just the lines of one hook ("Update"), in order.
  std::vector<std::string> Of(std::string_view hook) const {
    std::vector<std::string> matching;
    for (const auto& line : lines_)
      if (line.ends_with("." + std::string(hook))) matching.push_back(line);
    return matching;
  }

 private:
  static inline HookLog* current_ = nullptr;
  HookLog* previous_;
  std::vector<std::string> lines_;
};

// Logs every lifecycle hook as "<label or object name>.<Hook>". `onNextUpdate` runs once, from
// inside the Update stage, where structural changes are deferred.
class Recorder : public Behaviour {
 public:
  std::string label;
  std::function<void()> onNextUpdate;

  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override {
    Log("Update");
    if (auto action = std::exchange(onNextUpdate, nullptr)) action();
  }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(std::string_view hook) {
    HookLog::Add((label.empty() ? name() : label) + "." + std::string(hook));
  }
};

}  // namespace tv::test
