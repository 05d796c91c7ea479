#include "platform/render/Graphics.h"

namespace tv {

Graphics::Graphics(const std::filesystem::path& dataRoot, const Resources& resources)
    : materials_(MaterialLibrary::Load(dataRoot / "materials.json", resources)) {
  for (const std::string& name : materials_.names())
    if (auto texture = materials_.Find(name)->mainTexture()) texturesToPrepare.push_back(texture);
}

int Graphics::AddDevWindow(DevWindow window) {
  int id = nextDevWindow_++;
  devWindows_.emplace(id, std::move(window));
  return id;
}

void Graphics::RemoveDevWindow(int id) {
  devWindows_.erase(id);
}

}  // namespace tv
