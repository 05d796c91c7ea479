#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace tv {

class VideoPlayer;

// The menu's promotion video: when it starts, one of the first `count_more_game_video` apps of
// its list that is not installed is picked at random and its clip plays; a tap opens that app's
// store page with the referrer suffix. Switched off remotely, with every considered app
// installed, or with a clip that does not decode, the video hides.
class MoreGameVideo : public Behaviour {
 public:
  static inline const std::string kDefaultReferrer = "&referrer=utm_source%3Dtarvelo";

  std::vector<std::string> packageName;  // at least one
  std::vector<std::string> path;         // each app's clip, a resource path
  Ref<VideoPlayer> videoPLayer;
  std::string currentPackageName;
  std::vector<int> listGameNotInstall;

  void Start() override;
  void OnClickBt();
  void HideMoreGameVideo();
  void ShowMoreGameVideo();
};

}  // namespace tv
