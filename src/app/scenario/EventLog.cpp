/*
 * Prints each game event as a line of JSON and keeps the events since the last mark for a script's
 * checks. Keeping is bounded: past the limit the kept events are dropped and every query throws
 * until the next mark, so a check never passes or fails on a partial list.
 */
#include "app/scenario/EventLog.h"

#include <charconv>
#include <cmath>

namespace tv {

namespace {
// The value's type decides the comparison. Quoting a word limits it to strings: a quoted "5"
// matches the text 5 but not the number.
bool WordMatches(const Word& word, const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>() == word.text;
  if (value.is_boolean())
    return !word.quoted && word.text == (value.get<bool>() ? "true" : "false");
  if (value.is_number() && !word.quoted) {
    double n;
    auto [ptr, ec] = std::from_chars(word.text.data(), word.text.data() + word.text.size(), n);
    // The whole word must be a number, so 12abc does not match 12. The tolerance lets 0.3333 match
    // one third.
    return ec == std::errc() && ptr == word.text.data() + word.text.size() &&
           std::fabs(n - value.get<double>()) <= 0.0001;
  }
  return false;
}

// Any value of the event, its parameters' values included.
bool AnyValueMatches(const Word& word, const nlohmann::json& event) {
  for (auto& [key, value] : event.items()) {
    // The kind and the two stamps are left out, or a word such as 3 could match a frame number by
    // chance.
    if (key == "event" || key == "frame" || key == "t") continue;
    if (value.is_structured()) {
      // Looks one level down only; deeper objects and arrays are skipped.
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
  // Rounds to milliseconds: 1.23456 becomes 1.235.
  event["t"] = std::round(t * 1000) / 1000;
  out_ << event.dump() << '\n';
  out_.flush();
  if (overflowed_) return;
  if (kept_.size() < keepLimit_) {
    kept_.push_back(std::move(event));
    return;
  }
  overflowed_ = true;
  // Swapping with an empty vector releases the memory, which clear() would not do.
  std::vector<nlohmann::json>().swap(kept_);
  err_ << "tarvelo: more than " << keepLimit_
       << " events since the last mark; they are printed but no longer kept for checks\n";
}

void EventLog::Mark() {
  std::vector<nlohmann::json>().swap(kept_);
  overflowed_ = false;
}

void EventLog::NeedAllSinceMark() const {
  if (overflowed_)
    throw ScriptError("more than " + std::to_string(keepLimit_) +
                      " events since the last mark, too many to check: put a mark closer");
}

size_t EventLog::Count(const std::string& kind, const std::vector<Word>& words) const {
  NeedAllSinceMark();
  size_t count = 0;
  for (const auto& e : kept_)
    if (e.value("event", "") == kind && Carries(e, words)) ++count;
  return count;
}

// Words are tested independently, so two may match the same value, and an empty list accepts every
// event.
bool EventLog::Carries(const nlohmann::json& event, const std::vector<Word>& words) {
  for (const Word& w : words)
    if (!AnyValueMatches(w, event)) return false;
  return true;
}

nlohmann::json EventLog::SinceMark() const {
  NeedAllSinceMark();
  return nlohmann::json(kept_);
}

}  // namespace tv
