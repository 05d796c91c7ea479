#pragma once

#include <string>

#include <SDL.h>

namespace tv {

struct WindowOptions {
  std::string title = "Tarvelo";
  int width = 1280, height = 720;  // pixels
  bool resizable = true;
  // With no display to show on (no DISPLAY or WAYLAND_DISPLAY), draw into an offscreen
  // surface instead of failing: for scripted runs and benchmarks.
  bool offscreenFallback = false;
  // Draw offscreen even when there is a display (benchmarks that compare the two).
  bool offscreen = false;
};

// An SDL window with an OpenGL 3.3 core context, current on this thread for its whole life.
class Window {
 public:
  // Throws std::runtime_error with SDL's reason.
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return window_; }
  SDL_GLContext context() const { return context_; }
  void DrawableSize(int& width, int& height) const;
  void ToggleFullscreen();
  void Swap();

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace tv
