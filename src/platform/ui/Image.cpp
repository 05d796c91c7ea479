#include "platform/ui/Image.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<Image>("Image").Field("fillAmount", &Image::fillAmount);
}  // namespace

}  // namespace tv
