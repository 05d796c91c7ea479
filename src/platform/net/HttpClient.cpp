#include "platform/net/HttpClient.h"

#include <httplib.h>

#include <charconv>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace tv {

namespace {
using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kCancelPoll{50};

std::optional<long> RetryAfter(const httplib::Response& response) {
  if (!response.has_header("Retry-After")) return std::nullopt;
  std::string text = response.get_header_value("Retry-After");
  long seconds = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || ptr != text.data() + text.size() || seconds < 0) return std::nullopt;
  return seconds;
}

// One request, shared between the thread that runs it and the caller that waits for it. The
// caller may walk away (deadline, cancel); the request thread then finishes alone on this
// state, which it keeps alive, and touches nothing else.
struct Exchange {
  Exchange(const HttpUrl& url, const HttpLimits& policy) : client(url.origin()), limits(policy) {
    client.set_connection_timeout(policy.connect);
    client.set_read_timeout(policy.transfer);
    client.set_write_timeout(policy.transfer);
    client.set_follow_location(false);
    client.enable_server_certificate_verification(true);
  }

  httplib::Client client;
  httplib::Request request;
  HttpLimits limits;
  std::atomic<bool> abandoned = false;
  bool tooLarge = false;  // request thread only, until done
  std::string body;
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  HttpResponse response;

  // Takes each piece of the (unpacked) answer as it arrives.
  bool Receive(const char* data, size_t length) {
    if (abandoned) return false;
    if (body.size() + length > limits.maxBody) {
      tooLarge = true;
      return false;
    }
    body.append(data, length);
    return true;
  }

  void Finish(const httplib::Result& result) {
    HttpResponse out;
    if (tooLarge) {
      out.outcome = HttpResponse::Outcome::TooLarge;
      out.error = "the answer is larger than " + std::to_string(limits.maxBody) + " bytes";
    } else if (!result) {
      out.error = httplib::to_string(result.error());
    } else {
      out.outcome = HttpResponse::Outcome::Answered;
      out.status = result->status;
      out.body = std::move(body);
      out.retryAfterSeconds = RetryAfter(*result);
    }
    std::lock_guard lock(mutex);
    response = std::move(out);
    done = true;
    finished.notify_all();
  }
};

// Sends the request on its own thread and waits for it no longer than the whole deadline or a
// cancel.
HttpResponse Run(const std::shared_ptr<Exchange>& exchange, const HttpCancel* cancel) {
  if (cancel && cancel->cancelled()) {
    HttpResponse out;
    out.outcome = HttpResponse::Outcome::Cancelled;
    out.error = "abandoned";
    return out;
  }
  Exchange& e = *exchange;
  e.request.content_receiver = [&e](const char* data, size_t length, uint64_t, uint64_t) {
    return e.Receive(data, length);
  };
  std::thread([exchange] { exchange->Finish(exchange->client.send(exchange->request)); }).detach();
  Clock::time_point deadline = Clock::now() + e.limits.total;
  std::unique_lock lock(e.mutex);
  for (;;) {
    if (e.finished.wait_until(lock, std::min(deadline, Clock::now() + kCancelPoll),
                              [&] { return e.done; }))
      return std::move(e.response);
    bool cancelled = cancel && cancel->cancelled();
    if (!cancelled && Clock::now() < deadline) continue;
    e.abandoned = true;
    // Closing may have to wait for a connect under way: that waits on another thread.
    std::thread([exchange] { exchange->client.stop(); }).detach();
    HttpResponse out;
    out.outcome = cancelled ? HttpResponse::Outcome::Cancelled : HttpResponse::Outcome::Unreachable;
    out.error = cancelled
                    ? "abandoned"
                    : "no whole answer within " + std::to_string(e.limits.total.count()) + " ms";
    return out;
  }
}
}  // namespace

HttpResponse HttpClient::Get(const HttpUrl& url, const HttpLimits& limits, const HttpCancel* cancel,
                             const std::string& accept) {
  auto exchange = std::make_shared<Exchange>(url, limits);
  exchange->request.method = "GET";
  exchange->request.path = url.target;
  exchange->request.headers = {{"Accept", accept}};
  return Run(exchange, cancel);
}

HttpResponse HttpClient::PostJson(const HttpUrl& url, const std::string& body,
                                  const HttpLimits& limits, const HttpCancel* cancel) {
  auto exchange = std::make_shared<Exchange>(url, limits);
  exchange->request.method = "POST";
  exchange->request.path = url.target;
  exchange->request.headers = {{"Content-Type", "application/json"}};
  exchange->request.body = body;
  return Run(exchange, cancel);
}

}  // namespace tv
