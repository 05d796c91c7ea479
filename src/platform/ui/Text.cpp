#include "platform/ui/Text.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<Text>("Text").Field("text", &Text::text).Field("fontSize", &Text::fontSize);
}  // namespace

}  // namespace tv
