#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/net/HttpUrl.h"

namespace tv {

// How long a request may take and how much it may bring back.
struct HttpLimits {
  std::chrono::seconds connect{5};
  std::chrono::seconds transfer{10};  // each read or write on the connection
  size_t maxBody = 1 << 20;           // bytes; a longer answer is cut off and not returned
};

struct HttpResponse {
  enum class Outcome { Answered, Unreachable, TooLarge };
  Outcome outcome = Outcome::Unreachable;
  int status = 0;  // the HTTP status when answered
  std::string body;
  std::optional<long> retryAfterSeconds;  // from a Retry-After header given in seconds
  std::string error;                      // why it was not answered, for the log
};

// Blocking HTTP(S) requests for worker threads. HTTPS checks the server's certificate against
// the system's trusted authorities; redirects are not followed.
class HttpClient {
 public:
  static HttpResponse Get(const HttpUrl& url, const HttpLimits& limits);
  static HttpResponse PostJson(const HttpUrl& url, const std::string& body,
                               const HttpLimits& limits);
};

}  // namespace tv
