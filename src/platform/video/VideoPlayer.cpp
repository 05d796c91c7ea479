/*
 * Paces a TheoraClip against real time and puts its frames on an image. Load opens the clip and
 * shows its first frame but leaves it stopped; Play sets the first deadline, and Update then
 * decodes and shows a frame whenever one is due.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/video/TheoraClip.h"

namespace tv {

// Defined here, where TheoraClip is a complete type that the unique_ptr can destroy.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::Load(const std::string& path, std::string& why) {
  Stop();
  decoder_.reset();
  clip = path;
  auto file = Engine::Current().resources().Locate(path, ".ogv");
  if (!file) {
    why = "no video \"" + path + "\"";
    return false;
  }
  auto decoder = std::make_unique<TheoraClip>();
  // Opened in a local first: on failure decoder_ stays null, and Play and Update do nothing.
  if (!decoder->Open(*file, why)) return false;
  decoder_ = std::move(decoder);
  Show();
  return true;
}

void VideoPlayer::Play() {
  if (!decoder_) return;
  isPlaying = true;
  // The picture already showing counts as the first; at 25 frames per second the next is due 0.04
  // s later.
  frameCount = 1;
  due_ = Time::realtimeSinceStartup() + 1 / decoder_->framesPerSecond();
}

void VideoPlayer::Stop() {
  isPlaying = false;
}

// At 25 frames per second, a frame due at 10.00 and reached at 10.01 sets the next to 10.04;
// reached at 10.10, it sets 10.10.
void VideoPlayer::Update() {
  if (!isPlaying || !decoder_) return;
  double now = Time::realtimeSinceStartup();
  if (now < due_) return;
  // One frame a step at most: a slow frame delays the clip rather than skipping through it.
  due_ = std::max(due_ + 1 / decoder_->framesPerSecond(), now);
  if (!decoder_->NextFrame()) {
    if (!isLooping) return Stop();
    decoder_->Rewind();
    // A failed Rewind leaves no decoder, so this returns false and playback stops.
    if (!decoder_->NextFrame()) return Stop();
  }
  ++frameCount;
  Show();
}

void VideoPlayer::Show() {
  Image* image = targetImage ? targetImage.get() : gameObject().GetComponent<Image>();
  if (!image) return;
  image->sprite =
      std::make_shared<Sprite>(clip, decoder_->width(), decoder_->height(), decoder_->frame());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<VideoPlayer>("VideoPlayer")
                                           .Field("targetImage", &VideoPlayer::targetImage)
                                           .Field("isLooping", &VideoPlayer::isLooping)
                                           .Field("clip", &VideoPlayer::clip)
                                           .Field("isPlaying", &VideoPlayer::isPlaying)
                                           .Field("frameCount", &VideoPlayer::frameCount)
                                           .Op("Play", &VideoPlayer::Play)
                                           .Op("Stop", &VideoPlayer::Stop);
}  // namespace

}  // namespace tv
