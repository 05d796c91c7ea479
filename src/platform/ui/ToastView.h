#pragma once

#include <string>

#include "platform/core/Behaviour.h"

namespace tv {

class Text;
class RectTransform;
class CanvasGroup;

// The on-screen toast: its own top canvas that survives scene loads, shown while a message is
// up and fading out over its last moments, on real time.
class ToastView : public Behaviour {
 public:
  static ToastView& Get();  // created on first use
  void Show(const std::string& text);
  const std::string& text() const;

  void Update() override;
  bool RunsWhileAppPaused() const override { return true; }

 private:
  void Build();

  Text* label_ = nullptr;
  RectTransform* panel_ = nullptr;
  CanvasGroup* group_ = nullptr;
  double left_ = 0;
};

}  // namespace tv
