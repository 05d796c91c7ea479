/*
 * Downloads a picture on a worker, decodes it there and hands the result to the main thread's
 * queue. Fetch parses the address first; a good one becomes a worker job that runs the blocking
 * request and then Decode, and a bad one skips both. Either way the caller's callback is posted
 * with a picture or a reason.
 */
#include "platform/net/ImageDownloader.h"

#include <stb_image.h>

#include "platform/app/Engine.h"
#include "platform/net/HttpClient.h"
#include "platform/resources/Resources.h"
#include "platform/task/MainThreadQueue.h"
#include "platform/task/Worker.h"

namespace tv {

namespace {
bool IsPng(const std::string& b) {
  return b.size() >= 8 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}
bool IsJpeg(const std::string& b) {
  return b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xFF &&
         static_cast<unsigned char>(b[1]) == 0xD8 && static_cast<unsigned char>(b[2]) == 0xFF;
}
}  // namespace

ImageDownloader::ImageDownloader(MainThreadQueue& queue)
    : queue_(queue), worker_(std::make_unique<Worker>()) {}

// Defined here because destroying the unique_ptr needs the complete Worker type, which the header
// only declares.
ImageDownloader::~ImageDownloader() = default;

void ImageDownloader::Fetch(const std::string& url, Done done) {
  // Called once per Fetch and matched by one Post on either path below; a new early return needs
  // its own Post.
  queue_.Expect();
  auto parsed = HttpUrl::Parse(url);
  if (!parsed) {
    queue_.Post([done = std::move(done)] { done(nullptr, "not an http or https address"); });
    return;
  }
  worker_->Run([this, url, target = *parsed, done = std::move(done)] {
    HttpLimits limits;
    // Replaces the general 1 MB default, so a longer body ends as TooLarge before it reaches
    // Decode.
    limits.maxBody = kMaxBytes;
    HttpResponse response = HttpClient::Get(target, limits);
    std::shared_ptr<Sprite> picture;
    std::string why;
    if (response.outcome == HttpResponse::Outcome::TooLarge)
      why = "larger than " + std::to_string(kMaxBytes / 1024) + " KB";
    else if (response.outcome == HttpResponse::Outcome::Unreachable)
      why = response.error;
    else if (response.status < 200 || response.status > 299)
      why = "the server answered " + std::to_string(response.status);
    else
      picture = Decode(url, response.body, why);
    queue_.Post([done, picture = std::move(picture), why] { done(picture, why); });
  });
}

std::shared_ptr<Sprite> ImageDownloader::Decode(const std::string& name, const std::string& bytes,
                                                std::string& why) {
  if (!IsPng(bytes) && !IsJpeg(bytes)) {
    why = "not a PNG or JPEG picture";
    return nullptr;
  }
  auto size = static_cast<int>(bytes.size());
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int w = 0, h = 0, channels = 0;
  // The header first, so that a huge picture is refused before any memory goes to it.
  if (!stbi_info_from_memory(data, size, &w, &h, &channels)) {
    why = "a damaged picture";
    return nullptr;
  }
  // An edge of exactly 1024 passes and 1025 is refused.
  if (w <= 0 || h <= 0 || w > kMaxEdge || h > kMaxEdge) {
    why = "larger than " + std::to_string(kMaxEdge) + " pixels a side";
    return nullptr;
  }
  // The final 4 asks for RGBA whatever the file holds, so the buffer is w * h * 4 bytes, at most 4
  // MB here; channels still reports the file's own count.
  stbi_uc* pixels = stbi_load_from_memory(data, size, &w, &h, &channels, 4);
  if (!pixels) {
    why = "a damaged picture";
    return nullptr;
  }
  std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  // The pixels have been copied into the vector, so stb_image's buffer can be released.
  stbi_image_free(pixels);
  return std::make_shared<Sprite>(name, w, h, std::move(rgba));
}

void ImageDownload::Fetch(const std::string& url, ImageDownloader::Done done) {
  Engine::Current().images().Fetch(url, std::move(done));
}

}  // namespace tv
