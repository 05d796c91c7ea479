#include "platform/window/Display.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/app/WindowChange.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/window/CodePages.h"
#include "platform/window/ImGuiLayer.h"
#include "platform/window/InputDevices.h"
#include "platform/window/Window.h"

namespace tv {

struct Display::Impl {
  explicit Impl(const DisplayOptions& o)
      : options(o),
        window(WindowOptions{"Tarvelo", o.width, o.height, true, o.offscreenFallback, o.offscreen}),
        imgui(window.handle(), window.context()) {}

  DisplayOptions options;
  Window window;
  GlRenderer renderer;
  CanvasRenderer canvas;
  ImGuiLayer imgui;
  InputDevices devices;
  int shownBuild = 0;  // the scene build the last frame drew (SceneLoader::builds): none yet
  CodePages code;      // after the GL driver has started
};

Display::Display(const DisplayOptions& options) : impl_(std::make_unique<Impl>(options)) {
  // A frame the player watches must not wait while a music loop is made the first time it plays.
  ClipLibrary::MakeAllAhead();
  // The GL driver has started and the renderers have made their programs.
  impl_->code.Release();
}

Display::~Display() = default;

void Display::DrawableSize(int& width, int& height) const {
  impl_->window.DrawableSize(width, height);
}

std::string Display::rendererName() const {
  const auto* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "unknown";
}

bool Display::PumpEvents(Engine& engine) {
  bool open = true;
  int width = 0, height = 0;
  SDL_GetWindowSize(impl_->window.handle(), &width, &height);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) {
      impl_->window.ToggleFullscreen();
      continue;
    }
    bool taken = impl_->imgui.Handle(e);
    if (!impl_->options.playerInput || taken) continue;
    if (e.type == SDL_WINDOWEVENT) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          ApplyWindowChange(engine, WindowChange::FocusLost);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          ApplyWindowChange(engine, WindowChange::FocusGained);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          ApplyWindowChange(engine, WindowChange::Minimised);
          break;
        case SDL_WINDOWEVENT_HIDDEN:
          ApplyWindowChange(engine, WindowChange::Hidden);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          ApplyWindowChange(engine, WindowChange::Restored);
          break;
        case SDL_WINDOWEVENT_SHOWN:
          ApplyWindowChange(engine, WindowChange::Shown);
          break;
        default:
          break;
      }
    }
    impl_->devices.Handle(e, engine.input(), width, height);
  }
  if (impl_->options.playerInput) impl_->devices.Apply(engine.input());
  return open;
}

void Display::Draw(Engine& engine) {
  // Loading a scene ran code (model import, data checks) that its frames do not run again.
  if (int build = engine.scenes().builds(); build != impl_->shownBuild) {
    impl_->shownBuild = build;
    impl_->code.Release();
  }
  int width = 0, height = 0;
  impl_->window.DrawableSize(width, height);
  Graphics& graphics = engine.graphics();
  // The 3D scene, then the UI canvas over it, then the developer windows over everything.
  impl_->renderer.RenderFrame(graphics, width, height);
  impl_->canvas.Draw(engine.world(), width, height);
  impl_->imgui.Draw(graphics);
}

void Display::Present(Engine& engine) {
  Draw(engine);
  impl_->window.Swap();
}

void Display::Finish() {
  glFinish();
}

bool Display::onDisplay() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string_view(driver) != "offscreen";
}

void Display::SaveScreenshot(Engine& engine, const std::filesystem::path& file) {
  Draw(engine);
  int width = 0, height = 0;
  impl_->window.DrawableSize(width, height);
  std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 3));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // Colour only: surfaces leave their material's alpha behind in the framebuffer.
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom up; PNG's top down.
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png(file.string().c_str(), width, height, 3, pixels.data(), width * 3);
  stbi_flip_vertically_on_write(0);
  if (!ok) throw std::runtime_error("cannot write the screenshot " + file.string());
  impl_->window.Swap();
}

}  // namespace tv
