#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/reflect/EnumNames.h"

namespace tv {

class Material;
class Sprite;

// How a partly filled image is cut: from one side (Horizontal, Vertical) or by a clock hand
// sweeping round the centre (Radial360, starting at 12 o'clock).
enum class FillMethod { Horizontal, Vertical, Radial360 };

template <>
struct EnumNames<FillMethod> {
  static constexpr bool defined = true;
  static constexpr std::array<std::string_view, 3> names{"Horizontal", "Vertical", "Radial360"};
};

// A UI picture: a sprite (or a plain rectangle without one) tinted by a colour, optionally only
// partly filled.
class Image : public Behaviour {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color;
  float fillAmount = 1;  // 0..1; 1 shows the whole picture
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right; Vertical: 0 from the bottom, 1 from
  // the top. Radial360 ignores it.
  int fillOrigin = 0;
  bool fillClockwise = true;  // Radial360 only
  bool raycastTarget = true;  // catches the pointer
  // What the picture is drawn with beyond its sprite: the "_MainTex" offset scrolls it (the
  // sprite repeats), "_Width" and "_TimeController" sweep a band of light across it. None: plain.
  std::shared_ptr<Material> material;

  // The material, made for this image alone on first use when it has none.
  Material& GetMaterial();
};

}  // namespace tv
