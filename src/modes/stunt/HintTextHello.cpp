/*
 * Hides its own object three seconds after Start, by means of a coroutine that waits and then
 * deactivates it.
 */
#include "modes/stunt/HintTextHello.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

void HintTextHello::Start() {
  StartCoroutine(HideLater());
}

Co HintTextHello::HideLater() {
  co_await Wait(3);
  gameObject().SetActive(false);
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<HintTextHello>("HintTextHello");
}  // namespace

}  // namespace tv
