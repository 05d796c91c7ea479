/*
 * Checks how remote settings are fetched, validated and put to use over built-in defaults. The
 * fixture runs a loopback server whose answer a test sets first; Fetch then starts the request,
 * waits for the outcome on the main-thread queue and drains it. Fetched values are only held until
 * Activate makes them current, and a failed fetch leaves the current ones in place. The
 * RemoteAnswer tests need no server: they give answer texts straight to the parser and read single
 * values as numbers and as text.
 */
#include "platform/services/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <mutex>

#include "platform/log/Log.h"
#include "platform/net/LoopbackServer.h"

namespace tv {
namespace {

using Clock = std::chrono::system_clock;
using Values = RemoteConfigService::Values;

// A service fetching from a loopback server whose answer each test sets.
class RemoteFetch : public ::testing::Test {
 protected:
  RemoteFetch() {
    log_.AddReceiver([this](const std::string& line) { lines_.push_back(line); });
  }

  void Answer(LoopbackServer::Reply reply) {
    // The server's handler reads the reply under the same lock, so an answer can be swapped while
    // the server is running.
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }

  // Fetches and hands the outcome over as the engine would at the next frame.
  RemoteConfigService::FetchOutcome Fetch(RemoteConfigService& service) {
    // Starts out as faulted, so a callback that never runs cannot pass for a successful fetch.
    RemoteConfigService::FetchOutcome outcome{true, true};
    service.FetchAsync([&](RemoteConfigService::FetchOutcome o) { outcome = o; });
    // Waits up to 20 seconds for the outcome to be queued; Drain then runs the callback on this
    // thread, before outcome is returned.
    EXPECT_TRUE(queue_.WaitForExpected(std::chrono::seconds(20)));
    queue_.Drain();
    return outcome;
  }

  std::unique_ptr<RemoteConfigService> Service(const std::string& url) {
    // The service reads the time from now_, which stands still, so the tests can compare times
    // exactly.
    auto service =
        std::make_unique<RemoteConfigService>(url, queue_, log_, [this] { return now_; });
    // The defaults also set the type each key must have in an answer: whole number, fraction or
    // text.
    service->SetDefaults({{"fullads_enable", 1LL},
                          {"ads_interval", 30LL},
                          {"taichi_threshold", 0.01},
                          {"data_more_game_icon", std::string()}});
    return service;
  }

  std::mutex mutex_;
  LoopbackServer::Reply reply_{200, "{}", {}};
  // Declared after the mutex and the reply that its handler uses, so it starts after them and
  // stops before they are destroyed.
  LoopbackServer server_{[this](const LoopbackServer::Request&) {
    std::lock_guard lock(mutex_);
    return reply_;
  }};
  MainThreadQueue queue_;
  Log log_;
  std::vector<std::string> lines_;
  Clock::time_point now_ = Clock::time_point(std::chrono::hours(24 * 365 * 50));
};

TEST_F(RemoteFetch, WithoutAnAddressTheServiceIsUnavailable) {
  for (const char* url : {"", "ftp://127.0.0.1/"}) {
    auto service = Service(url);
    // Begins as the opposite of what is expected, so the check fails if the callback never comes.
    // An address with a scheme the service does not fetch from counts the same as none at all.
    DependencyStatus status = DependencyStatus::Available;
    service->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
    queue_.Drain();
    EXPECT_EQ(status, DependencyStatus::UnavailableMissing) << url;
  }
  auto service = Service(server_.url());
  DependencyStatus status = DependencyStatus::UnavailableOther;
  service->CheckAndFixDependencies([&](DependencyStatus s) { status = s; });
  queue_.Drain();
  EXPECT_EQ(status, DependencyStatus::Available);
}

TEST_F(RemoteFetch, FetchedValuesTakeEffectOnActivationAndMissingKeysAnswerTheirDefaults) {
  Answer({200,
          R"({"fullads_enable": 0, "taichi_threshold": 2.9, "data_more_game_icon": "a;b",
                   "extra": true})",
          {}});
  auto service = Service(server_.url());
  auto outcome = Fetch(*service);
  EXPECT_FALSE(outcome.faulted);
  EXPECT_EQ(service->info().lastFetchStatus, LastFetchStatus::Success);
  EXPECT_EQ(service->info().fetchTime, now_);
  EXPECT_EQ(service->GetValue("fullads_enable").DoubleValue(), 1) << "not active yet";
  service->Activate();
  EXPECT_EQ(service->GetValue("fullads_enable").DoubleValue(), 0);
  EXPECT_EQ(service->GetValue("taichi_threshold").DoubleValue(), 2.9);
  EXPECT_EQ(service->GetValue("data_more_game_icon").StringValue(), "a;b");
  // The answer has no such key, so the default of 30 holds even after activation.
  EXPECT_EQ(service->GetValue("ads_interval").DoubleValue(), 30);
  // A key without a default is accepted too, and true reads as 1. A key known to neither side
  // gives empty text.
  EXPECT_EQ(service->GetValue("extra").DoubleValue(), 1);
  EXPECT_EQ(service->GetValue("unknown").StringValue(), "");
  EXPECT_TRUE(lines_.empty());
}

TEST_F(RemoteFetch, ThrottlingRecordsWhenTheServerTakesRequestsAgain) {
  Answer({429, "{}", {{"Retry-After", "90"}}});
  auto service = Service(server_.url());
  EXPECT_TRUE(Fetch(*service).faulted);
  EXPECT_EQ(service->info().lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(service->info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(service->info().throttledEndTime, now_ + std::chrono::seconds(90));
  // The wait asked for is honoured only up to a day: this huge value ends at 24 hours, where the
  // 90 seconds above were taken as they are.
  Answer({429, "{}", {{"Retry-After", "99999999999999"}}});
  Fetch(*service);
  EXPECT_EQ(service->info().throttledEndTime, now_ + std::chrono::hours(24));
  // With no Retry-After header the wait is 60 seconds.
  Answer({429, "{}", {}});
  Fetch(*service);
  EXPECT_EQ(service->info().throttledEndTime, now_ + std::chrono::seconds(60));
}

// A refused or failed fetch keeps the values fetched before, with one log line.
TEST_F(RemoteFetch, BadAnswersLeaveThePreviousValues) {
  auto service = Service(server_.url());
  // 12 differs from the default of 30, so the checks below can tell keeping the earlier value from
  // falling back to the default.
  Answer({200, R"({"ads_interval": 12})", {}});
  Fetch(*service);
  service->Activate();
  // The first body is a valid empty object behind 1,048,576 spaces, so it is its size that gets it
  // refused. The last has a valid body too and fails on its status alone. Had either been
  // accepted, ads_interval would have gone back to 30.
  const LoopbackServer::Reply bad[] = {
      {200, std::string(1 << 20, ' ') + "{}", {}}, {200, "[1]", {}},
      {200, "{\"ads_interval\": \"soon\"}", {}},   {200, "{\"ads_interval\": 1e20}", {}},
      {200, "{\"ads_interval\": 1e999}", {}},      {500, "{}", {}},
  };
  for (const auto& reply : bad) {
    Answer(reply);
    lines_.clear();
    EXPECT_TRUE(Fetch(*service).faulted) << reply.body.substr(0, 40);
    // Activating after a failed fetch must have nothing new to apply.
    service->Activate();
    EXPECT_EQ(service->info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(service->GetValue("ads_interval").DoubleValue(), 12) << reply.body.substr(0, 40);
    EXPECT_EQ(lines_.size(), 1u) << reply.body.substr(0, 40);
  }
}

TEST_F(RemoteFetch, AnUnreachableServerIsAFailedFetch) {
  // The server is gone when the lambda returns, which leaves a well-formed address with nobody
  // listening.
  std::string closed = [] {
    LoopbackServer gone([](const auto&) { return LoopbackServer::Reply{}; });
    return gone.url();
  }();
  auto service = Service(closed);
  EXPECT_TRUE(Fetch(*service).faulted);
  EXPECT_EQ(service->info().lastFetchStatus, LastFetchStatus::Failure);
  ASSERT_EQ(lines_.size(), 1u);
  // rfind with position 0 matches only at the very start, so this tests for a prefix.
  EXPECT_EQ(lines_[0].rfind("Remote settings fetch failed: ", 0), 0u) << lines_[0];
}

struct AnswerCase {
  const char* body;
  const char* refusal;  // empty: accepted
};

TEST(RemoteAnswer, AcceptsOnlyObjectsOfValuesThatFitTheDefaults) {
  const Values defaults{{"n", 1LL}, {"f", 0.5}, {"s", std::string("x")}};
  // A number must lie within 32-bit range: 2147483647 passes and 2147483648 does not. A true or
  // false will do for a number but not for text, and a whole-number key accepts 2.9. Keys without
  // a default may hold any plain value, but not an object.
  const AnswerCase cases[] = {
      {R"({"n": 2.9, "f": -1, "s": "", "new": "t", "b": false})", ""},
      {R"({"n": 2147483647, "f": -2147483647})", ""},
      {R"({"n": true})", ""},
      {"", "not JSON"},
      {"\"text\"", "not a JSON object"},
      {"null", "not a JSON object"},
      {R"({"n": "3"})", "\"n\" should be a number"},
      {R"({"s": 3})", "\"s\" should be text"},
      {R"({"s": false})", "\"s\" should be text"},
      {R"({"n": 2147483648})", "\"n\" is out of range"},
      {R"({"f": -1e300})", "\"f\" is out of range"},
      {R"({"n": 99999999999999999999999})", "\"n\" is out of range"},
      {R"({"n": null})", "\"n\" holds null"},
      {R"({"new": {"a": 1}})", "\"new\" holds an object"},
  };
  for (const auto& c : cases) {
    auto result = RemoteConfigService::ParseAnswer(c.body, defaults);
    // Tests the first character, so an empty refusal means the answer should be accepted. The
    // parser returns either the reason as a string or the values.
    if (*c.refusal) {
      ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.body;
      EXPECT_EQ(std::get<std::string>(result), c.refusal) << c.body;
    } else {
      EXPECT_TRUE(std::holds_alternative<Values>(result)) << c.body;
    }
  }
}

TEST(RemoteAnswer, ValuesReadAsNumbersAndAsText) {
  using V = RemoteConfigService::ConfigValue;
  EXPECT_EQ(V(2.9).DoubleValue(), 2.9);
  EXPECT_EQ(V(2.9).StringValue(), "2.9");
  EXPECT_EQ(V(7LL).StringValue(), "7");
  EXPECT_EQ(V(true).DoubleValue(), 1);
  EXPECT_EQ(V(std::string("0.25")).DoubleValue(), 0.25);
  EXPECT_EQ(V(std::string("lots")).DoubleValue(), 0);
  // Text that is no number, or one too large for a double, reads as 0 and not as infinity or an
  // error.
  EXPECT_EQ(V(std::string("1e999")).DoubleValue(), 0);
}

}  // namespace
}  // namespace tv
