/*
 * Registers the fields of Image for reflection by name and creates its material on demand.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/resources/Resources.h"

namespace tv {

// A material that was assigned is returned as it is, so changes made through the reference also
// show on whatever else shares it. The reference holds only while this image or another owner
// keeps the material.
Material& Image::GetMaterial() {
  if (!material) material = std::make_shared<Material>(name() + " (UI)");
  return *material;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Image>("Image")
                                           .Field("sprite", &Image::sprite)
                                           .Field("color", &Image::color)
                                           .Field("fillAmount", &Image::fillAmount)
                                           .Field("fillMethod", &Image::fillMethod)
                                           .Field("fillOrigin", &Image::fillOrigin)
                                           .Field("fillClockwise", &Image::fillClockwise)
                                           .Field("raycastTarget", &Image::raycastTarget)
                                           .Field("material", &Image::material);
}  // namespace

}  // namespace tv
