#pragma once

#include <functional>
#include <string>

namespace tv {

// The immediate-mode calls a developer window may make while it is drawn (Dear ImGui underneath
// in a windowed run). Each returns what the player did to the widget this frame.
class DevGui {
 public:
  virtual ~DevGui() = default;
  virtual void Text(const std::string& text) = 0;
  virtual bool Button(const std::string& label) = 0;
  virtual bool Checkbox(const std::string& label, bool& value) = 0;
  // True when the player pressed Enter in the field.
  virtual bool InputText(const std::string& label, std::string& value) = 0;
  virtual bool SliderFloat(const std::string& label, float& value, float min, float max) = 0;
  virtual void SameLine() = 0;
  virtual void Separator() = 0;
  // A scrolling region `height` pixels tall (0: the rest of the window); pair with EndScroll.
  virtual void BeginScroll(const std::string& id, float height) = 0;
  virtual void EndScroll(bool stickToBottom) = 0;
};

// A developer window: drawn every frame while the developer windows are shown (F1).
struct DevWindow {
  std::string title;
  std::function<void(DevGui&)> draw;
};

}  // namespace tv
