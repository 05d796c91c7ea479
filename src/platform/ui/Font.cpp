/*
 * Reads the DejaVu faces and bakes them with stb_truetype into one atlas per rounded pixel size.
 * Get hands out a single shared Font per face; Atlas bakes glyph boxes and bitmap together and
 * keeps both. Coverage returns that bitmap, or bakes it afresh after ReleaseCoverage has dropped
 * it. mutex_ guards both maps, and atlases are not erased here, so a returned atlas lives as long
 * as its Font.
 */
#include "platform/ui/Font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "platform/log/Log.h"

namespace tv {

struct Font::Info {
  stbtt_fontinfo info;
};

namespace {
const char* FontFile(FontFace face) {
  switch (face) {
    case FontFace::Bold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::Mono:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    case FontFace::Regular:
      break;
  }
  return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
}  // namespace

Font* Font::Get(FontFace face) {
  static std::mutex mutex;
  static std::array<std::unique_ptr<Font>, 3> fonts;
  static std::array<bool, 3> tried{};
  auto i = static_cast<size_t>(face);
  std::lock_guard lock(mutex);
  if (!tried[i]) {
    // Set before loading, so a face whose file fails is logged once and then stays null instead of
    // being read again.
    tried[i] = true;
    std::ifstream in(FontFile(face), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    auto font = std::make_unique<Font>(std::move(bytes));
    if (font->info_)
      fonts[i] = std::move(font);
    else
      Debug::Log(std::string(FontFile(face)) + ": cannot load the font; texts in it stay blank");
  }
  return fonts[i].get();
}

// A missing file arrives as an empty vector and leaves info_ null, which Get tests. stb keeps a
// pointer into the bytes, so ttf_ must outlive the use of info_ and stay unchanged.
Font::Font(std::vector<uint8_t> ttf) : ttf_(std::move(ttf)) {
  auto info = std::make_unique<Info>();
  if (!ttf_.empty() && stbtt_InitFont(&info->info, ttf_.data(), 0)) info_ = std::move(info);
}

Font::~Font() = default;

int Font::AtlasSize(int pixelSize) {
  pixelSize = std::clamp(pixelSize, 4, 256);
  // The sizes run 4, 5, ... 16, 18, 20, 22, 24, 27, 30 ...: each an eighth above the last.
  int size = 4;
  while (size < pixelSize) size += std::max(1, size / 8);
  // The run steps from 229 to 257, so requests of 230 and up need this cap to stay within 256.
  return std::min(size, 256);
}

int Font::Bake(const FontAtlas& atlas, std::vector<uint8_t>& coverage,
               std::vector<BakedGlyph>* glyphs) {
  constexpr int kCount = FontAtlas::kLast - FontAtlas::kFirst + 1;
  std::vector<stbtt_bakedchar> baked(kCount);
  coverage.assign(static_cast<size_t>(atlas.width * atlas.height), 0);
  // stb answers with a negative count when the glyphs do not fit.
  int r = stbtt_BakeFontBitmap(ttf_.data(), 0, static_cast<float>(atlas.pixelSize), coverage.data(),
                               atlas.width, atlas.height, FontAtlas::kFirst, kCount, baked.data());
  if (glyphs)
    for (const stbtt_bakedchar& b : baked)
      glyphs->push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
  return r;
}

const FontAtlas& Font::Atlas(int pixelSize) {
  pixelSize = AtlasSize(pixelSize);
  std::lock_guard lock(mutex_);
  auto& slot = atlases_[pixelSize];
  if (slot) return *slot;
  auto atlas = std::make_unique<FontAtlas>();
  atlas->pixelSize = pixelSize;
  atlas->font = this;
  atlas->width = 256;
  atlas->height = 128;
  std::vector<uint8_t> coverage;
  // Grow until every glyph fits.
  int rows = 0;
  for (;;) {
    // Bake appends, so the boxes of an attempt that did not fit must go first.
    atlas->glyphs.clear();
    rows = Bake(*atlas, coverage, &atlas->glyphs);
    if (rows > 0 || atlas->height >= 8192) break;
    if (atlas->width <= atlas->height)
      atlas->width *= 2;
    else
      atlas->height *= 2;
  }
  // The rows below the last glyph's would be blank texture memory, a third of a doubled atlas
  // on average. Baking again needs one row more than the glyphs use to place the same boxes.
  if (rows > 0 && rows < atlas->height) {
    atlas->height = rows + 1;
    // The width is unchanged, so cutting the tail removes only bottom rows and the glyph boxes
    // stay valid.
    coverage.resize(static_cast<size_t>(atlas->width * atlas->height));
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_->info, &ascent, &descent, &gap);
  float scale = stbtt_ScaleForPixelHeight(&info_->info, static_cast<float>(pixelSize));
  atlas->ascent = static_cast<float>(ascent) * scale;
  // Descent is negative below the baseline, so subtracting it adds its depth.
  atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  // Keyed by the atlas's heap address, which stays the same when slot takes ownership.
  coverage_[atlas.get()] = std::move(coverage);
  slot = std::move(atlas);
  return *slot;
}

const std::vector<uint8_t>& Font::Coverage(const FontAtlas& atlas) {
  std::lock_guard lock(mutex_);
  auto [it, added] = coverage_.try_emplace(&atlas);
  // The atlas already has its trimmed height, so this gives the bitmap that its glyph boxes
  // describe.
  if (added) Bake(atlas, it->second, nullptr);
  return it->second;
}

void Font::ReleaseCoverage(const FontAtlas& atlas) {
  std::lock_guard lock(mutex_);
  coverage_.erase(&atlas);
}

}  // namespace tv
