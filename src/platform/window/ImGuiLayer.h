#pragma once

#include <SDL.h>

namespace tv {

class Graphics;

// Dear ImGui in the window, drawn last: the interface pass of every registered developer window.
class ImGuiLayer {
 public:
  ImGuiLayer(SDL_Window* window, SDL_GLContext context);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Passes the event on; true when ImGui takes it (a click or a drag on a developer window), so
  // the game should not see it.
  bool Handle(const SDL_Event& event);
  void Draw(Graphics& graphics);

 private:
  bool drawn_ = false;  // the last frame drew developer windows
};

}  // namespace tv
