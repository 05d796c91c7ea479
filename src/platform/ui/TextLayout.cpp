/*
 * Breaks a string into lines and places one textured quad per visible glyph. The constructor does
 * all the work in order: pick an atlas for the drawn pixel size, decode, wrap, then align and emit
 * quads. Measure serves both wrapping and alignment and needs the atlas chosen first.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

namespace tv {

// The lead byte gives the sequence length: C3 A9 keeps 3 from C3, shifts it by 6 and adds 0x29,
// giving U+00E9. A bad lead, a cut-off sequence or a wrong continuation byte yields '?' and
// advances one byte, so decoding picks up again at the next valid lead.
std::u32string TextLayout::Decode(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    auto c = static_cast<unsigned char>(utf8[i]);
    int extra = c < 0x80           ? 0
                : (c >> 5) == 0x6  ? 1
                : (c >> 4) == 0xE  ? 2
                : (c >> 3) == 0x1E ? 3
                                   : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= utf8.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
      ok = ok && (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    out.push_back(ok ? cp : U'?');
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

float TextLayout::Measure(const std::u32string& line) const {
  float w = 0;
  for (char32_t c : line) w += atlas_->Glyph(c).xadvance;
  return w * unitsPerPixel_;
}

TextLayout::TextLayout(const Text& text, const UiRect& rect, float canvasScale) {
  Font* font = Font::Get(text.font);
  if (!font || text.text.empty() || text.fontSize <= 0) return;
  int pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * canvasScale)));
  atlas_ = &font->Atlas(pixels);
  // Divides by the atlas's own pixel size, so text keeps its size in units even if that differs
  // from the request. Size 24 at scale 1.5 asks for 36 pixels, about 0.67 units each.
  unitsPerPixel_ = static_cast<float>(text.fontSize) / static_cast<float>(atlas_->pixelSize);

  std::u32string all = Decode(text.text);
  size_t start = 0;
  // `<=` gives a trailing "\n" its empty last line: "a\n" makes two lines.
  while (start <= all.size()) {
    size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    std::u32string paragraph = all.substr(start, end - start);
    while (text.wrap && Measure(paragraph) > rect.width) {
      // Break at the last space that fits; a single word too long for the line stays whole.
      size_t cut = std::u32string::npos;
      for (size_t sp = paragraph.find(U' '); sp != std::u32string::npos;
           sp = paragraph.find(U' ', sp + 1)) {
        if (Measure(paragraph.substr(0, sp)) > rect.width) break;
        cut = sp;
      }
      // A cut at 0 is a leading space; breaking there would only add an empty line.
      if (cut == std::u32string::npos || cut == 0) break;
      lines_.push_back(paragraph.substr(0, cut));
      paragraph = paragraph.substr(cut + 1);
    }
    lines_.push_back(paragraph);
    start = end + 1;
  }

  float lineHeight = atlas_->lineHeight * unitsPerPixel_;
  float total = lineHeight * static_cast<float>(lines_.size());
  // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, so column 2, row 1.
  int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
  int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
  // The top edge of the block: 60 units of text centred in a height of 100 starts at 80, leaving
  // 20 on either side.
  float top = row == 0   ? rect.yMax()
              : row == 1 ? rect.y + (rect.height + total) / 2
                         : rect.y + total;
  float iw = 1.0f / static_cast<float>(atlas_->width);
  float ih = 1.0f / static_cast<float>(atlas_->height);
  for (size_t i = 0; i < lines_.size(); ++i) {
    float w = Measure(lines_[i]);
    width_ = std::max(width_, w);
    float pen = column == 0   ? rect.x
                : column == 1 ? rect.x + (rect.width - w) / 2
                              : rect.xMax() - w;
    float baseline = top - atlas_->ascent * unitsPerPixel_ - lineHeight * static_cast<float>(i);
    for (char32_t c : lines_[i]) {
      const BakedGlyph& g = atlas_->Glyph(c);
      float gw = static_cast<float>(g.x1 - g.x0) * unitsPerPixel_;
      float gh = static_cast<float>(g.y1 - g.y0) * unitsPerPixel_;
      // Blank glyphs such as spaces get no quad but still advance the pen.
      if (gw > 0 && gh > 0) {
        float x0 = pen + g.xoff * unitsPerPixel_;
        float y1 = baseline - g.yoff * unitsPerPixel_;
        // v runs down while y runs up, so v0 belongs to the upper edge y1.
        quads_.push_back({x0, y1 - gh, x0 + gw, y1, g.x0 * iw, g.y0 * ih, g.x1 * iw, g.y1 * ih});
      }
      pen += g.xadvance * unitsPerPixel_;
    }
  }
}

}  // namespace tv
