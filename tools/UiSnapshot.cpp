/*
 * Renders a world's UI once through OpenGL and writes the resulting pixels to a PNG. The steps
 * nest: SDL video, then a hidden window, a GL context and the renderer, released in reverse order.
 * Failures end up as text in the returned string, including exceptions derived from std::exception
 * thrown while drawing or saving.
 */
#include "UiSnapshot.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdint>
#include <exception>
#include <vector>

#include "platform/ui/CanvasRenderer.h"

namespace tv {

namespace {
std::string SdlFault(const char* what) {
  return std::string(what) + ": " + SDL_GetError();
}
}  // namespace

std::string SaveUiSnapshot(World& world, int widthPx, int heightPx,
                           const std::filesystem::path& png, Color background) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SdlFault("SDL video");
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_Window* window =
      SDL_CreateWindow("Tarvelo UI", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, widthPx,
                       heightPx, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (!window) {
    // The message is copied before the shutdown call, which could replace SDL's current error.
    std::string fault = SdlFault("window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fault;
  }
  std::string fault;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    fault = SdlFault("GL context");
  } else {
    try {
      glViewport(0, 0, widthPx, heightPx);
      glClearColor(background.r, background.g, background.b, background.a);
      glClear(GL_COLOR_BUFFER_BIT);
      {
        // The inner block destroys the renderer while its context still exists, even when Draw
        // throws.
        CanvasRenderer renderer;
        renderer.Draw(world, widthPx, heightPx);
      }
      glFinish();
      std::vector<uint8_t> pixels(static_cast<size_t>(widthPx * heightPx * 4));
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, widthPx, heightPx, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
      // GL rows run bottom up; a PNG's top down.
      stbi_flip_vertically_on_write(1);
      // The last argument is the row stride in bytes: 1280 pixels give 5120. A zero result means
      // failure.
      if (!stbi_write_png(png.c_str(), widthPx, heightPx, 4, pixels.data(), widthPx * 4))
        fault = "cannot write " + png.string();
    } catch (const std::exception& e) {
      fault = e.what();
    }
    SDL_GL_DeleteContext(context);
  }
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return fault;
}

}  // namespace tv
