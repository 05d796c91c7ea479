/*
 * Turns pointer events into clicks, and clicks into calls. Pointer down arms the button and
 * pointer up fires it only while still over the control. Press then checks the blocked state
 * again, runs the bound calls and after them the listeners.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Button>("Button")
                                           .Field("interactable", &Button::interactable)
                                           .Field("onClick", &Button::onClick)
                                           .Field("normalColor", &Button::normalColor)
                                           .Field("highlightedColor", &Button::highlightedColor)
                                           .Field("pressedColor", &Button::pressedColor)
                                           .Field("disabledColor", &Button::disabledColor)
                                           .Op("Press", &Button::Press);
}  // namespace

std::string Button::BlockedReason() const {
  if (IsDestroyed() || !gameObject().activeInHierarchy() || !enabled()) return "hidden";
  if (!interactable) return "not interactable";
  return {};
}

bool Button::Press() {
  if (!BlockedReason().empty()) return false;
  // A call may hide or destroy this button; what was bound at the click still runs.
  std::vector<ButtonCall> calls = onClick;
  auto listeners = listeners_;
  // Copied as well, since a call may destroy the object that holds the name.
  std::string name = gameObject().name;
  for (const ButtonCall& call : calls) call.Invoke(name);
  for (auto& listener : listeners) listener();
  return true;
}

void Button::OnPointerDown(const PointerEvent&) {
  // A press begun while not interactable stays unarmed, so enabling the button before the release
  // gives no click.
  pressed_ = interactable;
}

void Button::OnPointerUp(const PointerEvent&, bool over) {
  bool wasPressed = pressed_;
  pressed_ = false;
  if (wasPressed && over) Press();
}

Color Button::tint() const {
  // The order is the precedence: disabled beats pressed, and pressed beats hovered.
  if (!interactable) return disabledColor;
  if (pressed_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

void Button::OnDisable() {
  // Disarms a press in progress, so the button does not come back looking held.
  hovered_ = pressed_ = false;
}

}  // namespace tv
