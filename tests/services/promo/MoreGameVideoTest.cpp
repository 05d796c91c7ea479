#include "services/promo/MoreGameVideo.h"

#include <gtest/gtest.h>

#include "platform/app/EventHub.h"
#include "platform/video/VideoPlayer.h"
#include "services/remote/RemoteConfigControl.h"
#include "support/SceneTestContext.h"

namespace tv {
namespace {

// A clip that cannot be found or read hides the video, with one log line (clips that do not
// decode are TheoraClip's tests).
TEST(MoreGameVideo, AClipThatDoesNotDecodeHidesTheVideo) {
  test::SceneTestContext ctx;
  std::vector<std::string> lines;
  ctx.engine().log().AddReceiver([&](const std::string& line) { lines.push_back(line); });
  auto* remote = ctx.makeObject("Remote")->AddComponent<RemoteConfigControl>();
  remote->more_game_video = 1;
  remote->count_more_game_video = 3;
  const std::pair<const char*, const char*> cases[] = {
      {"Videos/missing", "more game video not shown: no video \"Videos/missing\""},
      // A path that would leave the resources folder.
      {"../../CMakeLists", "more game video not shown: no video \"../../CMakeLists\""},
  };
  for (const auto& [clip, says] : cases) {
    lines.clear();
    GameObject* object = ctx.makeObject("Video");
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    auto* video = object->AddComponent<MoreGameVideo>();
    video->packageName = {"io.example.one"};
    video->path = {clip};
    video->videoPLayer = player;
    object->SetActive(true);
    ctx.frames(1);
    EXPECT_FALSE(object->activeSelf()) << clip;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(says)), 1) << clip;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "load more game done:io.example.one"), 0);
  }
}

}  // namespace
}  // namespace tv
