#pragma once

#include <SDL.h>

namespace tv {

class Graphics;

// Dear ImGui in the window, drawn last: every registered developer window while shown (F1
// toggles them).
class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, SDL_GLContext context);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Passes the event on; true when ImGui takes it (typing into a field, clicking a window),
  // so the game should not see it.
  bool Handle(const SDL_Event& event);
  void Draw(Graphics& graphics);
  void Toggle() { shown_ = !shown_; }
  bool shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace tv
