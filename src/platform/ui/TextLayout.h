#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/UiRect.h"

namespace tv {

class Text;
struct FontAtlas;

// One glyph placed in an element's local units (y up), with its atlas box as 0..1 texture
// coordinates (v down).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

// Where a text's glyphs go inside its rectangle: lines broken at "\n" and, with wrapping, at the
// last space that fits; aligned as the text says.
class TextLayout {
 public:
  // `canvasScale` is window pixels per canvas unit, so the glyphs are baked at the size they
  // are drawn. Null atlas (and no quads) when the font is missing or the text is empty.
  TextLayout(const Text& text, const UiRect& rect, float canvasScale);

  const FontAtlas* atlas() const { return atlas_; }
  const std::vector<GlyphQuad>& quads() const { return quads_; }
  const std::vector<std::u32string>& lines() const { return lines_; }
  float width() const { return width_; }  // widest line, local units

  static std::u32string Decode(const std::string& utf8);

 private:
  float Measure(const std::u32string& line) const;

  const FontAtlas* atlas_ = nullptr;
  float unitsPerPixel_ = 1;
  std::vector<std::u32string> lines_;
  std::vector<GlyphQuad> quads_;
  float width_ = 0;
};

}  // namespace tv
