#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/FontAtlas.h"
#include "platform/ui/Text.h"

namespace tv {

// A TrueType face of the DejaVu family (package fonts-dejavu-core), baked into atlases on
// demand, one per pixel size.
class Font {
 public:
  // The face, loaded once; null (logged) when its file cannot be read.
  static Font* Get(FontFace face);
  explicit Font(std::vector<uint8_t> ttf);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Pixel sizes are clamped to 4..256.
  const FontAtlas& Atlas(int pixelSize);

 private:
  struct Info;
  std::vector<uint8_t> ttf_;
  std::unique_ptr<Info> info_;
  std::mutex mutex_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
};

}  // namespace tv
