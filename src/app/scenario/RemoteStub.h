#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/LoopbackServer.h"

namespace tv {

// The remote settings server of a scenario run, on a loopback port: it answers the game's real
// client with the values the script set (an empty object until then), or fails, throttles,
// cannot be reached, or is not configured at all, as the script says.
class RemoteStub {
 public:
  enum class Mode { Serve, Fail, Throttle, Offline, Unavailable };

  void Set(const std::string& key, nlohmann::json value);  // and serve again
  void Answer(std::string body);                           // serve exactly this text
  void Clear();                                            // serve an empty object
  void Fail();
  void Throttle(long seconds);
  void Offline();
  void Unavailable();

  // The address the next launch's settings give the game: empty when unavailable, a port where
  // nothing listens when offline.
  std::string UrlForLaunch();

 private:
  LoopbackServer::Reply Reply();
  void Switch(Mode mode);

  std::mutex mutex_;  // the server's threads read what the script writes
  Mode mode_ = Mode::Serve;
  nlohmann::json values_ = nlohmann::json::object();
  std::optional<std::string> body_;
  long retryAfter_ = 0;
  std::unique_ptr<LoopbackServer> server_;
  int closedPort_ = 0;
};

}  // namespace tv
