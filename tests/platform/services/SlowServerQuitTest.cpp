// Quitting never waits on a slow server: the services that talk to one abandon the request.
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/AnalyticsOutbox.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AnalyticsUploader.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/TempDir.h"
#include "support/HostileServer.h"

namespace tv {
namespace {

using Clock = std::chrono::steady_clock;
using test::HostileServer;

// Uses the steady clock, so a change of the system time during a test cannot stretch or shrink the
// result.
double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(SlowServerQuit, RemoteSettingsFetchIsAbandoned) {
  HostileServer server(HostileServer::Trickle);
  MainThreadQueue queue;
  Log log;
  auto service =
      std::make_unique<RemoteConfigService>(server.url().origin() + "/settings", queue, log,
                                            [] { return std::chrono::system_clock::now(); });
  bool finished = false;
  service->FetchAsync([&](RemoteConfigService::FetchOutcome) { finished = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the first byte is in
  auto start = Clock::now();
  // Destroying the service is the step being timed, so the clock starts just before it and the
  // pause above is not counted.
  service.reset();
  EXPECT_LT(SecondsSince(start), 2.0);
  // An outcome posted to the queue would only run here. Without this step the check below would
  // pass even if a late report were still waiting.
  queue.Drain();
  EXPECT_FALSE(finished) << "nothing is reported by a service that is gone";
}

TEST(SlowServerQuit, AnalyticsUploadIsAbandonedAndItsRecordsKept) {
  TempDir dir;
  {
    // The outbox is closed at the end of this scope, before the uploader opens the same file by
    // its path.
    auto outbox = AnalyticsOutbox::Open(dir / "outbox.sqlite", [](const std::string&) {});
    std::string error;
    ASSERT_TRUE(outbox->Add({"a", "{\"id\":\"a\"}"}, error)) << error;
  }
  HostileServer server(HostileServer::Trickle);
  auto uploader = std::make_unique<AnalyticsUploader>(dir / "outbox.sqlite", server.url());
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto start = Clock::now();
  uploader.reset();
  EXPECT_LT(SecondsSince(start), 2.0);
  // Opened afresh from the file once the uploader is gone, so the count shows what is on disk: one
  // record added, none confirmed, one left.
  auto outbox = AnalyticsOutbox::Open(dir / "outbox.sqlite", [](const std::string&) {});
  EXPECT_EQ(outbox->Oldest(10).size(), 1u);
}

// The whole game on a slow server for both settings and analytics: quitting is still quick.
TEST(SlowServerQuit, TheEngineQuitsWithinTwoSeconds) {
  HostileServer server(HostileServer::Trickle);
  TempDir dir;
  EngineConfig config;
  config.saveDir = dir.path();
  config.dataRoot = TARVELO_SOURCE_DATA_DIR;
  config.settings.remoteSettingsUrl = server.url().origin() + "/settings";
  config.settings.analyticsUrl = server.url().origin() + "/collect";
  auto engine = std::make_unique<Engine>(std::move(config));
  // The outcome is ignored; the call is here to have a settings request open when the engine goes.
  engine->remoteConfig().FetchAsync([](RemoteConfigService::FetchOutcome) {});
  engine->analytics().LogEvent("level_status");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto start = Clock::now();
  // One limit covers the whole engine: both requests and all other shutdown work share the two
  // seconds.
  engine.reset();
  EXPECT_LT(SecondsSince(start), 2.0);
}

}  // namespace
}  // namespace tv
