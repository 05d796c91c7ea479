#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

namespace tv {

// Everything observable that crosses the game's edge (scene loads, store writes, analytics,
// ads, toasts...) as one JSON object each. The scenario runner prints them; nothing in the
// game listens.
class EventHub {
 public:
  using Listener = std::function<void(const nlohmann::json&)>;
  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
  void Emit(const nlohmann::json& event) const {
    for (const auto& l : listeners_) l(event);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace tv
