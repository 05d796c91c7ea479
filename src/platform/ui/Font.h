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

  // Pixel sizes are clamped to 4..256, then baked at AtlasSize.
  const FontAtlas& Atlas(int pixelSize);
  // An atlas's bitmap, width * height bytes, top row first; baked again when it was released.
  // The reference holds until ReleaseCoverage.
  const std::vector<uint8_t>& Coverage(const FontAtlas& atlas);
  // Drops the bitmap once the graphics card has its own copy; the glyph boxes stay.
  void ReleaseCoverage(const FontAtlas& atlas);
  // The size text drawn `pixelSize` high is baked at: the next of a run of sizes each an eighth
  // above the last, so at most 12.5 % larger. Text that grows as a popup opens passes through
  // every size; a few atlases an octave serve it rather than one per pixel.
  static int AtlasSize(int pixelSize);

 private:
  struct Info;
  std::vector<uint8_t> ttf_;
  std::unique_ptr<Info> info_;
  // Under mutex_: bakes `atlas`'s glyphs into a bitmap of its size; the number of rows from the
  // top that the glyphs use, or zero or less when they do not fit.
  int Bake(const FontAtlas& atlas, std::vector<uint8_t>& coverage, std::vector<BakedGlyph>* glyphs);

  std::mutex mutex_;
  std::map<int, std::unique_ptr<FontAtlas>> atlases_;
  std::map<const FontAtlas*, std::vector<uint8_t>> coverage_;  // the bitmaps not released
};

}  // namespace tv
