/*
 * On each update, checks its key with Input::GetKeyDown and presses the Button on the same object,
 * doing nothing when there is none.
 */
#include "platform/ui/KeyShortcut.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/ui/Button.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<KeyShortcut>("KeyShortcut").Field("key", &KeyShortcut::key);
}  // namespace

void KeyShortcut::Update() {
  if (!Input::GetKeyDown(key)) return;
  if (auto* button = gameObject().GetComponent<Button>()) button->Press();
}

}  // namespace tv
