#include "platform/ui/Image.h"

#include "platform/reflect/Reflect.h"
#include "platform/resources/Resources.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Image>("Image")
                                           .Field("sprite", &Image::sprite)
                                           .Field("color", &Image::color)
                                           .Field("fillAmount", &Image::fillAmount)
                                           .Field("fillMethod", &Image::fillMethod)
                                           .Field("fillOrigin", &Image::fillOrigin)
                                           .Field("fillClockwise", &Image::fillClockwise)
                                           .Field("raycastTarget", &Image::raycastTarget);
}  // namespace

}  // namespace tv
