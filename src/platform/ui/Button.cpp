#include "platform/ui/Button.h"

#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<Button>("Button").Field("interactable", &Button::interactable);
}  // namespace

}  // namespace tv
