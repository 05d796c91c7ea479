#pragma once

#include <cstdint>
#include <vector>

namespace tv {

// One baked glyph: its box in the atlas (pixels, top-left origin), where that box sits relative
// to the pen on the baseline (pixels, y down) and how far the pen moves.
struct BakedGlyph {
  uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float xoff = 0, yoff = 0, xadvance = 0;
};

class Font;

// Glyphs of one face at one pixel size, rendered into a single-channel coverage bitmap.
struct FontAtlas {
  static constexpr uint32_t kFirst = 32, kLast = 255;  // Latin-1; others draw as '?'
  int pixelSize = 0;
  int width = 0, height = 0;
  Font* font = nullptr;              // that baked it, and bakes its coverage again (Font::Coverage)
  std::vector<BakedGlyph> glyphs;    // kFirst..kLast
  float ascent = 0, lineHeight = 0;  // pixels

  const BakedGlyph& Glyph(uint32_t codepoint) const {
    if (codepoint < kFirst || codepoint > kLast) codepoint = '?';
    return glyphs[codepoint - kFirst];
  }
};

}  // namespace tv
