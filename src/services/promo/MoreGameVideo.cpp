/*
 * Chooses the promoted app once, in Start, and leaves its name in currentPackageName, which the
 * tap handler later reads to build the store link. Candidates are kept as indexes, because
 * packageName and path are parallel lists and the index joins an app to its clip. A path through
 * Start that does not reach Play deactivates the game object.
 */
#include "services/promo/MoreGameVideo.h"

#include "core/Constant.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"
#include "platform/video/VideoPlayer.h"
#include "services/remote/RemoteConfigControl.h"

namespace tv {

void MoreGameVideo::Start() {
  // A tap has the first app to open even when Start returns before picking one.
  currentPackageName = packageName.empty() ? "" : packageName.front();
  listGameNotInstall.clear();
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  if (!remote || remote->more_game_video <= 0) {
    Debug::Log("more_game_video <= 0");
    HideMoreGameVideo();
    return;
  }
  for (size_t i = 0; i < packageName.size(); ++i) {
    // The limit counts list positions, not candidates: with a limit of 2 and five packages, only 0
    // and 1 are checked, even if both are installed.
    if (static_cast<int>(i) >= remote->count_more_game_video) break;
    Debug::Log("check game not install:" + Str(static_cast<int>(i)));
    if (!Constant::CheckInstallPackage(packageName[i])) {
      Debug::Log("game not install:" + packageName[i]);
      listGameNotInstall.push_back(static_cast<int>(i));
    }
  }
  if (listGameNotInstall.empty()) {
    Debug::Log("0 game not install !");
    HideMoreGameVideo();
    return;
  }
  // The draw selects a slot of listGameNotInstall, and the slot holds the app's index: with {0,
  // 3}, slot 1 gives app 3.
  int pick = listGameNotInstall[static_cast<size_t>(
      Random::Range(0, static_cast<int>(listGameNotInstall.size())))];
  currentPackageName = packageName[static_cast<size_t>(pick)];
  std::string why = "no video player";
  // A path list shorter than packageName gives an empty clip name instead of a read past its end.
  std::string clip = static_cast<size_t>(pick) < path.size() ? path[static_cast<size_t>(pick)] : "";
  if (!videoPLayer || !videoPLayer->Load(clip, why)) {
    Debug::Log("more game video not shown: " + why);
    HideMoreGameVideo();
    return;
  }
  videoPLayer->Play();
  Debug::Log("load more game done:" + currentPackageName);
}

void MoreGameVideo::OnClickBt() {
  RemoteConfigControl* remote = RemoteConfigControl::instance.get();
  // The suffix is appended as it stands, so a remote value must bring its own leading separator,
  // as the default does with "&".
  std::string referrer =
      remote && !remote->data_moregame_utm.empty() ? remote->data_moregame_utm : kDefaultReferrer;
  std::string link = Constant::StoreLink(currentPackageName);
  Device::OpenURL(link + referrer);
  Debug::Log(link);
  Constant::LogCirroEvent("More_Game_Video", Constant::Pairs{{"packageName", currentPackageName}});
}

void MoreGameVideo::HideMoreGameVideo() {
  gameObject().SetActive(false);
}

void MoreGameVideo::ShowMoreGameVideo() {
  gameObject().SetActive(true);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<MoreGameVideo>("MoreGameVideo")
        .Field("packageName", &MoreGameVideo::packageName)
        .Field("path", &MoreGameVideo::path)
        .Field("videoPLayer", &MoreGameVideo::videoPLayer)
        .Field("currentPackageName", &MoreGameVideo::currentPackageName)
        .Field("listGameNotInstall", &MoreGameVideo::listGameNotInstall)
        .Op("OnClickBt", &MoreGameVideo::OnClickBt)
        .Op("HideMoreGameVideo", &MoreGameVideo::HideMoreGameVideo)
        .Op("ShowMoreGameVideo", &MoreGameVideo::ShowMoreGameVideo);
}  // namespace

}  // namespace tv
