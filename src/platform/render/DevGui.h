#pragma once

#include <functional>
#include <string>

#include "platform/math/Rect.h"

namespace tv {

// The immediate-mode calls a developer window may make in its interface pass (Dear ImGui
// underneath in a windowed run; headless runs make no passes). Positions are pixels from the top
// left: of the screen for a window, of the window for what it holds.
class DevGui {
 public:
  virtual ~DevGui() = default;
  // A window at `rect`, with `contents` drawn inside it. Dragging the window moves it: `rect`
  // comes back where the player left it. A title of "" draws no title bar.
  virtual void Window(int id, const std::string& title, Rect& rect,
                      const std::function<void()>& contents) = 0;
  // True when the player clicked the button this frame.
  virtual bool Button(const std::string& label, const Rect& at) = 0;
  // A scrolling area over `view` whose content is `content` large; `scroll` is the offset, and
  // comes back as the player scrolled it.
  virtual void ScrollView(const Rect& view, const Rect& content, Vector2& scroll,
                          const std::function<void()>& contents) = 0;
  // A block of text, `scale` times the interface's font size.
  virtual void Label(const std::string& text, float scale) = 0;
  // The size a Label of `text` would take.
  virtual Vector2 MeasureText(const std::string& text, float scale) = 0;
};

// A developer tool's interface pass: run every frame it is registered, drawn over everything.
struct DevWindow {
  std::function<void(DevGui&)> onGui;
};

}  // namespace tv
