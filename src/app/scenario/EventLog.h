#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/scenario/ScriptLine.h"
#include "app/scenario/ValueText.h"

namespace tv {

// Every event of a run, printed as it happens (one JSON object a line). Only the events since
// the latest mark are kept, for `expect event` and `dump events`, and at most `keepLimit` of
// them, so long bot and benchmark runs stay small. Past the limit the kept events are let go,
// one line on `err` says so, and a later count or dump before the next mark is a ScriptError
// rather than a wrong answer.
class EventLog {
 public:
  // About 1 KB an event kept: the default bounds the log near 50 MB.
  static constexpr size_t kKeepLimit = 50000;

  // `stamp` gives the current frame and real time for each event.
  EventLog(std::ostream& out, std::ostream& err, std::function<std::pair<long, double>()> stamp,
           size_t keepLimit = kKeepLimit)
      : out_(out), err_(err), stamp_(std::move(stamp)), keepLimit_(keepLimit) {}

  void Add(nlohmann::json event);
  void Mark();
  // How many events since the mark are of `kind` and carry every word among their values.
  size_t Count(const std::string& kind, const std::vector<Word>& words) const;
  nlohmann::json SinceMark() const;
  size_t kept() const { return kept_.size(); }
  // Whether every word equals one of the event's values (its parameters' values included).
  static bool Carries(const nlohmann::json& event, const std::vector<Word>& words);

 private:
  void NeedAllSinceMark() const;

  std::ostream& out_;
  std::ostream& err_;
  std::function<std::pair<long, double>()> stamp_;
  size_t keepLimit_;
  std::vector<nlohmann::json> kept_;  // since the mark
  bool overflowed_ = false;           // more than keepLimit_ since the mark
};

}  // namespace tv
