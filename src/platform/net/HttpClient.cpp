#include "platform/net/HttpClient.h"

#include <httplib.h>

#include <charconv>

namespace tv {

namespace {
httplib::Client Connect(const HttpUrl& url, const HttpLimits& limits) {
  httplib::Client client(url.origin());
  client.set_connection_timeout(limits.connect);
  client.set_read_timeout(limits.transfer);
  client.set_write_timeout(limits.transfer);
  client.set_follow_location(false);
  client.enable_server_certificate_verification(true);
  return client;
}

std::optional<long> RetryAfter(const httplib::Response& response) {
  if (!response.has_header("Retry-After")) return std::nullopt;
  std::string text = response.get_header_value("Retry-After");
  long seconds = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (ec != std::errc() || ptr != text.data() + text.size() || seconds < 0) return std::nullopt;
  return seconds;
}

HttpResponse Finish(const httplib::Result& result, bool tooLarge, std::string body) {
  HttpResponse out;
  if (tooLarge) {
    out.outcome = HttpResponse::Outcome::TooLarge;
    out.error = "the answer is larger than allowed";
  } else if (!result) {
    out.error = httplib::to_string(result.error());
  } else {
    out.outcome = HttpResponse::Outcome::Answered;
    out.status = result->status;
    out.body = std::move(body);
    out.retryAfterSeconds = RetryAfter(*result);
  }
  return out;
}
}  // namespace

HttpResponse HttpClient::Get(const HttpUrl& url, const HttpLimits& limits) {
  httplib::Client client = Connect(url, limits);
  std::string body;
  bool tooLarge = false;
  auto result = client.Get(url.target, httplib::Headers{{"Accept", "application/json"}},
                           [&](const char* data, size_t length) {
                             if (body.size() + length > limits.maxBody) {
                               tooLarge = true;
                               return false;
                             }
                             body.append(data, length);
                             return true;
                           });
  return Finish(result, tooLarge, std::move(body));
}

HttpResponse HttpClient::PostJson(const HttpUrl& url, const std::string& body,
                                  const HttpLimits& limits) {
  httplib::Client client = Connect(url, limits);
  auto result = client.Post(url.target, body, "application/json");
  bool tooLarge = result && result->body.size() > limits.maxBody;
  return Finish(result, tooLarge, result && !tooLarge ? result->body : std::string());
}

}  // namespace tv
