#include "platform/window/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <vector>

#include "platform/render/DevGui.h"
#include "platform/render/Graphics.h"

namespace tv {

namespace {
class ImGuiDevGui : public DevGui {
 public:
  void Text(const std::string& text) override { ImGui::TextUnformatted(text.c_str()); }
  bool Button(const std::string& label) override { return ImGui::Button(label.c_str()); }
  bool Checkbox(const std::string& label, bool& value) override {
    return ImGui::Checkbox(label.c_str(), &value);
  }
  bool InputText(const std::string& label, std::string& value) override {
    std::vector<char> buffer(value.begin(), value.end());
    buffer.resize(value.size() + 256, '\0');
    bool entered = ImGui::InputText(label.c_str(), buffer.data(), buffer.size(),
                                    ImGuiInputTextFlags_EnterReturnsTrue);
    value = buffer.data();
    return entered;
  }
  bool SliderFloat(const std::string& label, float& value, float min, float max) override {
    return ImGui::SliderFloat(label.c_str(), &value, min, max);
  }
  void SameLine() override { ImGui::SameLine(); }
  void Separator() override { ImGui::Separator(); }
  void BeginScroll(const std::string& id, float height) override {
    ImGui::BeginChild(id.c_str(), ImVec2(0, height), true);
  }
  void EndScroll(bool stickToBottom) override {
    if (stickToBottom && ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1);
    ImGui::EndChild();
  }
};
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
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::Handle(const SDL_Event& event) {
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!shown_) return false;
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
  if (!shown_ || graphics.devWindows().empty()) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGuiDevGui gui;
  // Copy first: a window's draw may add or remove windows.
  auto windows = graphics.devWindows();
  for (auto& [id, window] : windows) {
    ImGui::SetNextWindowSize(ImVec2(520, 320), ImGuiCond_FirstUseEver);
    std::string title = window.title + "##" + std::to_string(id);
    if (ImGui::Begin(title.c_str())) window.draw(gui);
    ImGui::End();
  }
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace tv
