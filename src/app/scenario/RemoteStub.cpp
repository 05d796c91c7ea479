/*
 * Plays the game's settings server for a scenario run. The script's commands store a mode and an
 * answer under mutex_, and Reply reads them under the same lock for the server. A launch takes its
 * address from UrlForLaunch, which alone touches server_ and closedPort_, so Offline and
 * Unavailable act from the next launch on.
 */
#include "app/scenario/RemoteStub.h"

namespace tv {

void RemoteStub::Switch(Mode mode) {
  std::lock_guard lock(mutex_);
  mode_ = mode;
}

void RemoteStub::Set(const std::string& key, nlohmann::json value) {
  std::lock_guard lock(mutex_);
  values_[key] = std::move(value);
  // Reply prefers a fixed body, so it has to go or the new value would not be served.
  body_.reset();
  mode_ = Mode::Serve;
}

void RemoteStub::Answer(std::string body) {
  std::lock_guard lock(mutex_);
  body_ = std::move(body);
  mode_ = Mode::Serve;
}

void RemoteStub::Clear() {
  std::lock_guard lock(mutex_);
  values_ = nlohmann::json::object();
  body_.reset();
  mode_ = Mode::Serve;
}

void RemoteStub::Fail() {
  Switch(Mode::Fail);
}

void RemoteStub::Throttle(long seconds) {
  // Both fields change under one lock, so a reply cannot pair the new mode with the old delay.
  std::lock_guard lock(mutex_);
  mode_ = Mode::Throttle;
  retryAfter_ = seconds;
}

void RemoteStub::Offline() {
  Switch(Mode::Offline);
}

void RemoteStub::Unavailable() {
  Switch(Mode::Unavailable);
}

LoopbackServer::Reply RemoteStub::Reply() {
  std::lock_guard lock(mutex_);
  if (mode_ == Mode::Fail) return {500, R"({"error":"remote settings failed"})", {}};
  if (mode_ == Mode::Throttle)
    return {429, R"({"error":"throttled"})", {{"Retry-After", std::to_string(retryAfter_)}}};
  return {200, body_ ? *body_ : values_.dump(), {}};
}

std::string RemoteStub::UrlForLaunch() {
  Mode mode;
  {
    std::lock_guard lock(mutex_);
    mode = mode_;
  }
  if (mode == Mode::Unavailable) return "";
  if (mode == Mode::Offline) {
    // A port this run held a moment ago and let go: nothing listens there.
    if (!closedPort_)
      closedPort_ = LoopbackServer([](const auto&) { return LoopbackServer::Reply{}; }).port();
    return "http://127.0.0.1:" + std::to_string(closedPort_) + "/";
  }
  if (!server_)
    server_ = std::make_unique<LoopbackServer>(
        [this](const LoopbackServer::Request&) { return Reply(); });
  return server_->url();
}

}  // namespace tv
