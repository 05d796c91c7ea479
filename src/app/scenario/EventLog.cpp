#include "app/scenario/EventLog.h"

#include <charconv>
#include <cmath>

namespace tv {

namespace {
bool WordMatches(const Word& word, const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>() == word.text;
  if (value.is_boolean())
    return !word.quoted && word.text == (value.get<bool>() ? "true" : "false");
  if (value.is_number() && !word.quoted) {
    double n;
    auto [ptr, ec] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), n);
    return ec == std::errc() && ptr == word.text.data() + word.text.size() &&
           std::fabs(n - value.get<double>()) <= 0.0001;
  }
  return false;
}

// Any value of the event, its parameters' values included.
bool AnyValueMatches(const Word& word, const nlohmann::json& event) {
  for (auto& [key, value] : event.items()) {
    if (key == "event" || key == "frame" || key == "t") continue;
    if (value.is_structured()) {
      for (auto& [k, inner] : value.items())
        if (!inner.is_structured() && WordMatches(word, inner)) return true;
    } else if (WordMatches(word, value)) {
      return true;
    }
  }
  return false;
}
}  // namespace

void EventLog::Add(nlohmann::json event) {
  auto [frame, t] = stamp_();
  event["frame"] = frame;
  event["t"] = std::round(t * 1000) / 1000;
  out_ << event.dump() << '\n';
  out_.flush();
  events_.push_back(std::move(event));
}

size_t EventLog::Count(const std::string& kind, const std::vector<Word>& words) const {
  size_t count = 0;
  for (size_t i = mark_; i < events_.size(); ++i) {
    const auto& e = events_[i];
    if (e.value("event", "") == kind && Carries(e, words)) ++count;
  }
  return count;
}

bool EventLog::Carries(const nlohmann::json& event, const std::vector<Word>& words) {
  for (const Word& w : words)
    if (!AnyValueMatches(w, event)) return false;
  return true;
}

nlohmann::json EventLog::SinceMark() const {
  nlohmann::json list = nlohmann::json::array();
  for (size_t i = mark_; i < events_.size(); ++i) list.push_back(events_[i]);
  return list;
}

}  // namespace tv
