#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace tv {

class MainThreadQueue;
class Sprite;
class Worker;

// Pictures fetched over HTTP(S) in the background (the promoted apps' icons), with the same
// client and certificate checks as the remote settings. Only PNG and JPEG are decoded, of at
// most kMaxBytes and kMaxEdge pixels a side; anything else ends in no picture and the reason.
// Results reach the game on the main thread, in the order asked for.
class ImageDownloader {
 public:
  static constexpr size_t kMaxBytes = 512 * 1024;
  static constexpr int kMaxEdge = 1024;
  // `picture` is null when there is none; `why` then says why, for the log.
  using Done = std::function<void(std::shared_ptr<Sprite> picture, const std::string& why)>;

  explicit ImageDownloader(MainThreadQueue& queue);
  ~ImageDownloader();
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  void Fetch(const std::string& url, Done done);
  // Turns downloaded bytes into a picture named `name`, or none with the reason.
  static std::shared_ptr<Sprite> Decode(const std::string& name, const std::string& bytes,
                                        std::string& why);

 private:
  MainThreadQueue& queue_;
  std::unique_ptr<Worker> worker_;
};

// What behaviours call.
struct ImageDownload {
  static void Fetch(const std::string& url, ImageDownloader::Done done);
};

}  // namespace tv
