#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

class Image;
class TheoraClip;

// Plays a video clip from the resources (Ogg Theora, "Videos/promo" -> Videos/promo.ogv) on a
// UI image, at the clip's own frame rate on real time, looping. Each frame becomes the image's
// sprite.
class VideoPlayer : public Behaviour {
 public:
  Ref<Image> targetImage;  // this object's image when not set
  bool isLooping = true;
  std::string clip;  // the resource path loaded
  bool isPlaying = false;
  int frameCount = 0;  // frames shown since Play

  VideoPlayer();
  ~VideoPlayer() override;

  // Opens `path`; false, with the reason, when it is missing or does not decode.
  bool Load(const std::string& path, std::string& why);
  void Play();
  void Stop();
  void Update() override;

 private:
  void Show();

  std::unique_ptr<TheoraClip> decoder_;
  double due_ = 0;  // real time the next frame is due
};

}  // namespace tv
