#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/device/Device.h"
#include "support/TempDir.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The player's game hands a link to the desktop's handler (xdg-open) as one argument, with no
// shell between: a stand-in xdg-open first on PATH writes down what it was given.
TEST(OpenUrlTest, TheDesktopHandlerGetsTheLinkAsItIs) {
  test::TempDir dir;
  fs::path handler = dir / "xdg-open";
  std::ofstream(handler) << "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/opened.tmp\" && "
                            "mv \"$(dirname \"$0\")/opened.tmp\" \"$(dirname \"$0\")/opened\"\n";
  fs::permissions(handler, fs::perms(0755));
  setenv("PATH", (dir.path().string() + ":/usr/bin:/bin").c_str(), 1);

  EngineConfig config;
  config.saveDir = dir / "save";
  config.dataRoot = TARVELO_SOURCE_DATA_DIR;
  config.launchLinks = true;
  Engine engine(std::move(config));
  std::vector<std::string> urls;
  engine.events().Subscribe([&](const nlohmann::json& e) {
    if (e["event"] == "open_url") urls.push_back(e["url"]);
  });

  const std::string link = "https://example.com/privacy?a=1&b=$(touch pwned);echo `id`";
  EXPECT_TRUE(Device::OpenURL(link));
  EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
  EXPECT_FALSE(Device::OpenURL("javascript:alert(1)"));
  for (int i = 0; i < 400 && !fs::exists(dir / "opened"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ifstream in(dir / "opened");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), link);
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
  EXPECT_EQ(urls, std::vector<std::string>{link}) << "the event is there as in every run";
}

}  // namespace
}  // namespace tv
