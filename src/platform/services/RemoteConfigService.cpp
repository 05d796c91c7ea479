/*
 * Fetches a JSON object of settings on a worker thread and serves its values by key on the main
 * thread. FetchAsync turns the HTTP response into an Answer on the worker, then posts Finish to
 * the main-thread queue, which stores the values and status and calls the caller back. Values pass
 * through three maps: a good answer lands in fetched_, Activate copies that to active_, and
 * GetValue reads active_ before defaults_. Defaults should be set before fetching, because they
 * also decide which types an answer may hold.
 */
#include "platform/services/RemoteConfigService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace tv {

namespace {
// Remote values are switches, counts and seconds: anything beyond the store's int range is a
// broken answer, not a setting.
constexpr double kLargest = 2147483647.0;
constexpr std::chrono::seconds kThrottleWithoutRetryAfter{60};
// A server asking for a longer pause is not believed beyond a day.
constexpr std::chrono::seconds kLongestThrottle{24 * 60 * 60};

// Merges several lambdas into one visitor for std::visit; the using declaration puts their call
// operators into one overload set, so the stored type picks the lambda.
template <class... Fs>
struct Overloaded : Fs... {
  using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

// Makes a server-sent key fit for one log line: it is cut to 64 bytes, and control and non-ASCII
// characters are escaped. A cut through the middle of a UTF-8 character is replaced instead of
// throwing.
std::string Quoted(const std::string& key) {
  constexpr size_t kShown = 64;
  return nlohmann::json(key.size() > kShown ? key.substr(0, kShown) + "..." : key)
      .dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

// Names only the kinds ParseAnswer has not already handled: null, list and object.
const char* JsonKind(const nlohmann::json& j) {
  if (j.is_null()) return "null";
  if (j.is_array()) return "a list";
  return "an object";
}
}  // namespace

// Carries one fetch result from the worker to Finish. It starts as Failed, so the plain failure
// paths fill in only the reason.
struct RemoteConfigService::Answer {
  enum class Kind { Values, Refused, Throttled, Failed } kind = Kind::Failed;
  Values values;
  std::string why;
  std::chrono::seconds retryAfter{0};
};

// Text counts only when strtod consumes all of it and the result is finite: "12" gives 12, while
// "12px", "inf" and empty text give 0.
double RemoteConfigService::ConfigValue::DoubleValue() const {
  return std::visit(Overloaded{[](long long v) { return static_cast<double>(v); },
                               [](double v) { return v; }, [](bool v) { return v ? 1.0 : 0.0; },
                               [](const std::string& v) {
                                 char* end = nullptr;
                                 double d = std::strtod(v.c_str(), &end);
                                 bool whole = !v.empty() && end == v.c_str() + v.size();
                                 return whole && std::isfinite(d) ? d : 0.0;
                               }},
                    value_);
}

// Doubles are written through JSON for the shortest exact form: 0.5 gives "0.5", where
// std::to_string would give "0.500000".
std::string RemoteConfigService::ConfigValue::StringValue() const {
  return std::visit(Overloaded{[](long long v) { return std::to_string(v); },
                               [](double v) { return nlohmann::json(v).dump(); },
                               [](bool v) { return std::string(v ? "true" : "false"); },
                               [](const std::string& v) { return v; }},
                    value_);
}

RemoteConfigService::RemoteConfigService(const std::string& url, MainThreadQueue& queue, Log& log,
                                         std::function<Clock::time_point()> now)
    : url_(HttpUrl::Parse(url)),
      queue_(queue),
      log_(log),
      now_(std::move(now)),
      worker_(std::make_unique<Worker>()) {}

RemoteConfigService::~RemoteConfigService() {
  // Quitting does not wait for a slow server.
  cancel_.Cancel();
}

// The status is known at once but still goes through the queue, so done never runs inside this
// call.
void RemoteConfigService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  DependencyStatus status =
      url_ ? DependencyStatus::Available : DependencyStatus::UnavailableMissing;
  queue_.Expect();
  queue_.Post([done = std::move(done), status] { done(status); });
}

void RemoteConfigService::SetDefaults(std::map<std::string, Default> defaults) {
  defaults_ = std::move(defaults);
}

void RemoteConfigService::FetchAsync(std::function<void(FetchOutcome)> done) {
  queue_.Expect();
  if (!url_) {
    Answer answer;
    answer.why = "no remote settings address";
    queue_.Post(
        [this, answer = std::move(answer), done = std::move(done)] { Finish(answer, done); });
    return;
  }
  // The job takes its own copies of the address and defaults, so the main thread may call
  // SetDefaults meanwhile; this fetch is checked against the defaults it started with.
  worker_->Run([this, url = *url_, defaults = defaults_, done = std::move(done)] {
    HttpResponse response = HttpClient::Get(url, HttpLimits{}, &cancel_);
    if (response.outcome == HttpResponse::Outcome::Cancelled) return;  // the service is going
    Answer answer;
    // The outcomes without a usable answer are sorted out first; the status is looked at only
    // after them.
    if (response.outcome == HttpResponse::Outcome::TooLarge) {
      answer.kind = Answer::Kind::Refused;
      answer.why = "larger than 1 MB";
    } else if (response.outcome == HttpResponse::Outcome::Unreachable) {
      answer.why = response.error;
    } else if (response.status == 429) {
      answer.kind = Answer::Kind::Throttled;
      // A requested pause of 100000 s is cut to 86400, and no request at all means 60.
      answer.retryAfter =
          response.retryAfterSeconds
              ? std::min(std::chrono::seconds(*response.retryAfterSeconds), kLongestThrottle)
              : kThrottleWithoutRetryAfter;
    } else if (response.status < 200 || response.status > 299) {
      answer.why = "the server answered " + std::to_string(response.status);
    } else {
      auto parsed = ParseAnswer(response.body, defaults);
      if (auto* values = std::get_if<Values>(&parsed)) {
        answer.kind = Answer::Kind::Values;
        answer.values = std::move(*values);
      } else {
        answer.kind = Answer::Kind::Refused;
        answer.why = std::get<std::string>(parsed);
      }
    }
    // Finish runs from the queue, which keeps fetched_ and info_ on the main thread without a
    // lock.
    queue_.Post([this, answer = std::move(answer), done] { Finish(answer, done); });
  });
}

// Assumes failure first, then each case changes what differs. fetchTime and fetched_ are touched
// only on success, so an earlier good fetch survives later failures.
void RemoteConfigService::Finish(const Answer& answer,
                                 const std::function<void(FetchOutcome)>& done) {
  info_.lastFetchStatus = LastFetchStatus::Failure;
  info_.lastFetchFailureReason = FetchFailureReason::Error;
  switch (answer.kind) {
    case Answer::Kind::Values:
      fetched_ = answer.values;
      info_.lastFetchStatus = LastFetchStatus::Success;
      info_.lastFetchFailureReason = FetchFailureReason::Unknown;
      info_.fetchTime = now_();
      break;
    case Answer::Kind::Refused:
      log_.Write("Remote settings answer refused (" + answer.why +
                 "); the settings stay as they were");
      break;
    case Answer::Kind::Throttled:
      info_.lastFetchFailureReason = FetchFailureReason::Throttled;
      info_.throttledEndTime = now_() + answer.retryAfter;
      break;
    case Answer::Kind::Failed:
      log_.Write("Remote settings fetch failed: " + answer.why);
      break;
  }
  if (done) done({false, answer.kind != Answer::Kind::Values});
}

// Copies the whole map, so a key missing from the latest answer falls back to its default. Calling
// it again without a new fetch changes nothing.
void RemoteConfigService::Activate() {
  active_ = fetched_;
}

// A key found in neither map gives empty text, which reads as 0 through DoubleValue.
RemoteConfigService::ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second);
  if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second);
  return ConfigValue();
}

// All or nothing: the first unsuitable value refuses the entire answer, so settings from two
// answers never mix. Parsing runs without exceptions and reports bad JSON as a discarded value.
std::variant<RemoteConfigService::Values, std::string> RemoteConfigService::ParseAnswer(
    const std::string& body, const Values& defaults) {
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded()) return std::string("not JSON");
  if (!j.is_object()) return std::string("not a JSON object");
  Values values;
  for (auto& [key, value] : j.items()) {
    auto def = defaults.find(key);
    // A key without a default may hold text, a number or a boolean. Booleans and numbers stand in
    // for each other, so a default of true accepts 1.
    bool wantsText = def != defaults.end() && std::holds_alternative<std::string>(def->second);
    bool wantsNumber = def != defaults.end() && !wantsText;
    if (value.is_string()) {
      if (wantsNumber) return Quoted(key) + " should be a number";
      values[key] = value.get<std::string>();
    } else if (value.is_boolean() || value.is_number()) {
      if (wantsText) return Quoted(key) + " should be text";
      if (value.is_boolean()) {
        values[key] = value.get<bool>();
        continue;
      }
      double d = value.get<double>();
      // Checked as a double before the conversion to long long, so a huge integer cannot wrap;
      // 3000000000 is refused here.
      if (!std::isfinite(d) || std::fabs(d) > kLargest) return Quoted(key) + " is out of range";
      if (value.is_number_integer())
        values[key] = value.get<long long>();
      else
        values[key] = d;
    } else {
      return Quoted(key) + " holds " + JsonKind(value);
    }
  }
  return values;
}

}  // namespace tv
