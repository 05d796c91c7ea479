/*
 * Turns a pointer press into a held key: pointer down presses it in the engine's input, pointer up
 * or disabling releases it, and held_ pairs each press with one release.
 */
#include "platform/ui/HoldButton.h"

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<HoldButton>("HoldButton")
                                           .Field("key", &HoldButton::key)
                                           .Field("pressedColor", &HoldButton::pressedColor)
                                           .Getter("held", &HoldButton::held);
}  // namespace

void HoldButton::OnPointerDown(const PointerEvent&) {
  if (held_) return;
  held_ = true;
  Engine::Current().input().Press(key);
}

void HoldButton::Let() {
  // Pointer up and OnDisable can both follow one press; only the first releases the key.
  if (!held_) return;
  held_ = false;
  Engine::Current().input().Release(key);
}

}  // namespace tv
