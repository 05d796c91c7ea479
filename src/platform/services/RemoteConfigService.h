#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpUrl.h"
#include "platform/services/DependencyStatus.h"
#include "platform/task/MainThreadQueue.h"
#include "platform/task/Worker.h"

namespace tv {

class Log;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };

// The remote settings service: a JSON object of key to value fetched over HTTP(S) from the
// address in the settings file. Fetched values take effect only when activated; a key the
// server does not send answers with its registered default. Call from the main thread only;
// completions arrive through the engine's main-thread queue.
class RemoteConfigService {
 public:
  using Clock = std::chrono::system_clock;
  using Default = std::variant<long long, double, std::string, bool>;

  // One value as the game reads it: a number as a double, anything as text.
  class ConfigValue {
   public:
    ConfigValue() = default;
    explicit ConfigValue(Default value) : value_(std::move(value)) {}
    double DoubleValue() const;  // text that is no number reads 0
    std::string StringValue() const;
    bool IsBool() const { return std::holds_alternative<bool>(value_); }

   private:
    Default value_ = std::string();
  };

  struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    Clock::time_point throttledEndTime{};  // when a throttled server takes requests again
    Clock::time_point fetchTime{};         // the last successful fetch
  };

  // How a fetch call ended; the details are in info().
  struct FetchOutcome {
    bool canceled = false;
    bool faulted = false;
  };

  // `url` empty or not http(s): the service is unavailable. `now` reads the device's clock.
  RemoteConfigService(const std::string& url, MainThreadQueue& queue, Log& log,
                      std::function<Clock::time_point()> now);
  ~RemoteConfigService();

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done);
  void SetDefaults(std::map<std::string, Default> defaults);
  // Always asks the server: nothing is cached between fetches. The answer replaces the fetched
  // values only when it is a JSON object of numbers, booleans and texts that suit the registered
  // defaults, within 1 MB; anything else leaves them as they were, with one log line.
  void FetchAsync(std::function<void(FetchOutcome)> done);
  // Makes the last fetched values the ones GetValue answers with.
  void Activate();
  ConfigValue GetValue(const std::string& key) const;
  const ConfigInfo& info() const { return info_; }

  // The answer's values by key, or why it is refused.
  using Values = std::map<std::string, Default>;
  static std::variant<Values, std::string> ParseAnswer(const std::string& body,
                                                       const Values& defaults);

 private:
  struct Answer;
  void Finish(const Answer& answer, const std::function<void(FetchOutcome)>& done);

  std::optional<HttpUrl> url_;
  MainThreadQueue& queue_;
  Log& log_;
  std::function<Clock::time_point()> now_;
  Values defaults_;
  Values fetched_;
  Values active_;
  ConfigInfo info_;
  // Last, so that its thread stops before anything it reads goes away.
  HttpCancel cancel_;  // outlives the worker, whose job reads it
  std::unique_ptr<Worker> worker_;
};

}  // namespace tv
