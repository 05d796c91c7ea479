#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace tv {

// An Ogg Theora video read from a file, decoded a frame at a time into RGBA. The whole file is
// read up front (the clips are small), so a clip that opens has its headers checked and its
// first frame decoded.
class TheoraClip {
 public:
  static constexpr size_t kMaxBytes = 8 << 20;  // larger files are refused
  static constexpr int kMaxEdge = 1920;

  TheoraClip();
  ~TheoraClip();
  TheoraClip(const TheoraClip&) = delete;
  TheoraClip& operator=(const TheoraClip&) = delete;

  // False, with the reason, when the file cannot be read or holds no decodable Theora video.
  bool Open(const std::filesystem::path& file, std::string& why);
  // Back to the first frame.
  void Rewind();
  // Decodes the next frame into frame(); false at the end of the clip.
  bool NextFrame();

  int width() const { return width_; }
  int height() const { return height_; }
  double framesPerSecond() const { return fps_; }
  // RGBA, top row first, width() * height() * 4 bytes.
  const std::vector<uint8_t>& frame() const { return rgba_; }

 private:
  struct Decoder;
  bool Start(std::string& why);

  std::string bytes_;
  std::unique_ptr<Decoder> decoder_;
  int width_ = 0, height_ = 0;
  double fps_ = 0;
  std::vector<uint8_t> rgba_;
};

}  // namespace tv
