#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/net/HttpUrl.h"

namespace tv {

// The one policy every request of the game follows: how long it may take and how much it may
// bring back. The defaults suit small JSON answers; a caller wanting something else (a picture)
// changes only the fields it must.
struct HttpLimits {
  std::chrono::milliseconds connect{5000};    // to reach the server
  std::chrono::milliseconds transfer{10000};  // each read or write on the connection
  std::chrono::milliseconds total{20000};     // the whole request, however the server trickles
  size_t maxBody = 1 << 20;  // bytes after decompression; a longer answer is refused unread
};

// Lets the owner of a background request abandon it from another thread, as when the game
// quits: a request under way returns within 50 ms, and every later one at once.
class HttpCancel {
 public:
  void Cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }

 private:
  std::atomic<bool> cancelled_ = false;
};

struct HttpResponse {
  enum class Outcome { Answered, Unreachable, TooLarge, Cancelled };
  Outcome outcome = Outcome::Unreachable;
  int status = 0;  // the HTTP status when answered
  std::string body;
  std::optional<long> retryAfterSeconds;  // from a Retry-After header given in seconds
  std::string error;                      // why it was not answered, for the log
};

// Blocking HTTP(S) requests for worker threads. HTTPS checks the server's certificate against
// the system's trusted authorities; redirects are not followed; gzip and deflate answers are
// unpacked and their unpacked size counts against the cap. A request past its whole deadline
// is Unreachable; an abandoned one is Cancelled, and its connection is closed behind it.
class HttpClient {
 public:
  static HttpResponse Get(const HttpUrl& url, const HttpLimits& limits,
                          const HttpCancel* cancel = nullptr,
                          const std::string& accept = "application/json");
  static HttpResponse PostJson(const HttpUrl& url, const std::string& body,
                               const HttpLimits& limits, const HttpCancel* cancel = nullptr);
};

}  // namespace tv
