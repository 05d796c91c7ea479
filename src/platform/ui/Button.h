#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/ui/ButtonCall.h"
#include "platform/ui/PointerHandler.h"

namespace tv {

// A pressable UI control: a click (pointer down and up over it) runs its onClick calls, bound
// in scene data, then any listeners code added. A hidden or not interactable button does
// nothing. The image on the same object is drawn tinted by the look of the moment.
class Button : public Behaviour, public PointerHandler {
 public:
  bool interactable = true;
  std::vector<ButtonCall> onClick;
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  // Why a click would do nothing now: "hidden", "not interactable", or empty when it would work.
  std::string BlockedReason() const;
  // What a click does; false (and nothing happens) when blocked.
  bool Press();

  bool hovered() const { return hovered_; }
  bool pressed() const { return pressed_; }

  void OnPointerEnter() override { hovered_ = true; }
  void OnPointerExit() override { hovered_ = false; }
  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&, bool over) override;
  Color tint() const override;
  void OnDisable() override;

 private:
  std::vector<std::function<void()>> listeners_;
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace tv
