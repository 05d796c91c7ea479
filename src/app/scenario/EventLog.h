#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/ScriptLine.h"
#include "app/scenario/ValueText.h"

namespace tv {

// Every event of a run, printed as it happens (one JSON object a line) and kept for
// `expect event`, which looks only at events after the latest mark.
class EventLog {
 public:
  // `stamp` gives the current frame and real time for each event.
  EventLog(std::ostream& out, std::function<std::pair<long, double>()> stamp)
      : out_(out), stamp_(std::move(stamp)) {}

  void Add(nlohmann::json event);
  void Mark() { mark_ = events_.size(); }
  // How many events since the mark are of `kind` and carry every word among their values.
  size_t Count(const std::string& kind, const std::vector<Word>& words) const;
  nlohmann::json SinceMark() const;
  // Whether every word equals one of the event's values (its parameters' values included).
  static bool Carries(const nlohmann::json& event, const std::vector<Word>& words);

 private:
  std::ostream& out_;
  std::function<std::pair<long, double>()> stamp_;
  std::vector<nlohmann::json> events_;
  size_t mark_ = 0;
};

}  // namespace tv
