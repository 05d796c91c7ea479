/*
 * Puts Dear ImGui behind the game's DevGui interface and runs its frame inside the SDL and OpenGL
 * window. Events go in through Handle; Draw then starts an ImGui frame, lets each registered
 * developer window issue its widgets through one shared ImGuiDevGui, and renders the result. That
 * object remembers the last rectangle and scroll offset of each window and view, which is how it
 * tells a change by the game from a drag by the player.
 */
#include "platform/window/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <map>

#include "platform/render/DevGui.h"
#include "platform/render/Graphics.h"

namespace tv {

namespace {
// ImGui owns a window's place and a scroll offset once the player drags them; the game's value
// is handed to ImGui only when the game changed it since the last frame.
class ImGuiDevGui : public DevGui {
 public:
  void Window(int id, const std::string& title, Rect& rect,
              const std::function<void()>& contents) override {
    auto seen = windows_.find(id);
    // An unknown id or a rectangle other than the one stored last frame means the game moved the
    // window. Setting the place on every frame would undo the player's drags.
    if (seen == windows_.end() || !(seen->second == rect)) {
      ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y));
      ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height));
    }
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings |
                             ImGuiWindowFlags_NoScrollbar;
    if (title.empty()) flags |= ImGuiWindowFlags_NoTitleBar;
    // ImGui hides what follows "##" but uses it for identity, so two windows with the same title
    // stay apart.
    std::string label = title + "##devwindow" + std::to_string(id);
    if (ImGui::Begin(label.c_str(), nullptr, flags)) contents();
    // Read before End, while this window is still the current one. End itself is due even when
    // Begin returned false.
    ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    ImGui::End();
    rect = {pos.x, pos.y, size.x, size.y};
    windows_[id] = rect;
  }

  bool Button(const std::string& label, const Rect& at) override {
    ImGui::SetCursorPos(ImVec2(at.x, at.y));
    return ImGui::Button(label.c_str(), ImVec2(at.width, at.height));
  }

  void ScrollView(const Rect& view, const Rect& content, Vector2& scroll,
                  const std::function<void()>& contents) override {
    ImGui::SetCursorPos(ImVec2(view.x, view.y));
    ImGui::BeginChild(
        "scroll", ImVec2(view.width, view.height), false,
        ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_AlwaysUseWindowPadding);
    ImGuiID id = ImGui::GetID("scroll");
    auto seen = scrolls_.find(id);
    if (seen == scrolls_.end() || !(seen->second == scroll)) {
      ImGui::SetScrollX(scroll.x);
      ImGui::SetScrollY(scroll.y);
    }
    ImVec2 start = ImGui::GetCursorPos();
    contents();
    // The content area may be larger than what was drawn in it.
    ImGui::SetCursorPos(start);
    // An invisible item of the full content size makes the scroll range cover all of it, even
    // where nothing was drawn.
    ImGui::Dummy(ImVec2(content.width, content.height));
    scroll = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    scrolls_[id] = scroll;
    ImGui::EndChild();
  }

  void Label(const std::string& text, float scale) override {
    ImGui::SetWindowFontScale(scale);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    ImGui::SetWindowFontScale(1);
  }

  Vector2 MeasureText(const std::string& text, float scale) override {
    ImVec2 size = ImGui::CalcTextSize(text.data(), text.data() + text.size());
    return {size.x * scale, size.y * scale};
  }

 private:
  std::map<int, Rect> windows_;
  std::map<ImGuiID, Vector2> scrolls_;
};

ImGuiDevGui& Gui() {
  static ImGuiDevGui gui;
  return gui;
}
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_GLContext context) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing is written to disk
  ImGui::StyleColorsDark();
  ImGui_ImplSDL2_InitForOpenGL(window, context);
  ImGui_ImplOpenGL3_Init("#version 330 core");
}

ImGuiLayer::~ImGuiLayer() {
  // The backends go before the context, since their shutdown still uses it.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::Handle(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  // Without developer windows no ImGui frame runs, so the capture flags would be left over from an
  // earlier one and could keep input from the game.
  if (!drawn_) return false;
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    default:
      return false;
  }
}

void ImGuiLayer::Draw(Graphics& graphics) {
  drawn_ = !graphics.devWindows().empty();
  if (!drawn_) return;
  // Both backends must start their frame before ImGui::NewFrame, which uses the display size and
  // input they supply.
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // Copy first: a pass may add or remove windows.
  auto windows = graphics.devWindows();
  for (auto& [id, window] : windows) window.onGui(Gui());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace tv
