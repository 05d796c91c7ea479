#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace tv {

class Engine;

struct DisplayOptions {
  int width = 1280, height = 720;  // pixels
  // Draw offscreen when there is no display (scripted runs, benchmarks).
  bool offscreenFallback = false;
  // The player plays: keyboard, pads, mouse and window focus reach the game. A script drives
  // the game itself and only the window's own housekeeping is handled.
  bool playerInput = true;
};

// The game's window: SDL, an OpenGL 3.3 context, the 3D renderer, the UI canvas and the
// developer windows. Outlives the engines it shows (a script may quit and launch again).
class Display {
 public:
  // Throws std::runtime_error when no window or GL context can be had.
  explicit Display(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Reads the window's events into `engine`; false once the player has closed the window.
  bool PumpEvents(Engine& engine);
  // Draws `engine`'s scene, its UI and the developer windows, and shows them.
  void Present(Engine& engine);
  // Waits until everything asked of the GL driver is drawn: a frame timed with it is the whole
  // frame, also where the driver would let work pile up behind the swap.
  void Finish();
  // Draws a frame and writes it to `file` as PNG. Throws std::runtime_error naming the file.
  void SaveScreenshot(Engine& engine, const std::filesystem::path& file);
  void DrawableSize(int& width, int& height) const;
  // The GL driver's own name for itself, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string rendererName() const;

 private:
  struct Impl;
  void Draw(Engine& engine);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tv
