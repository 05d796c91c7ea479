#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tv {

// Everything observable that crosses the game's edge (scene loads, store writes, analytics,
// ads, toasts...) as one JSON object each, handed over as its text, e.g.
// {"event":"scene","name":"MainMenu","index":1}: a listener reads it with a JSON parser, and
// code that only reaches the hub needs none. The scenario runner prints them; nothing in the
// game listens.
class EventHub {
 public:
  using Listener = std::function<void(const std::string& event)>;
  void Subscribe(Listener listener) { listeners_.push_back(std::move(listener)); }
  // An event nobody hears is not even written.
  bool listened() const { return !listeners_.empty(); }
  void Emit(const std::string& event) const {
    for (const auto& l : listeners_) l(event);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace tv
