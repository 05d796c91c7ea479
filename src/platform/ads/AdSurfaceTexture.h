#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/ButtonCall.h"

namespace tv {

// An in-world ad board's moving picture. Once it starts it asks the in-game ad service for an
// ad: offline there is none (`onEmptyAd`); online it gets the game's own promotion
// (`onAdLoaded`) and plays it. Until then, or when told, it plays its default clip. The events
// are bound in scene data, as a button's clicks are.
class AdSurfaceTexture : public Behaviour {
 public:
  std::string defaultClip;
  std::vector<ButtonCall> onEmptyAd;
  std::vector<ButtonCall> onAdLoaded;
  float requestSeconds = 0.5f;  // real seconds the service takes to answer
  float scrollSpeed = 0.15f;    // picture widths per second the clip scrolls

  void SetDefaultClip(const std::string& clip) { defaultClip = clip; }
  void PlayDefault();
  // What plays now: the default clip's name, "ad", or nothing.
  const std::string& playing() const { return playing_; }

  void Start() override;
  void Update() override;

 private:
  Co Request();
  void Fire(const std::vector<ButtonCall>& calls);
  std::string playing_;
  float offset_ = 0;
};

}  // namespace tv
