#include "platform/render/Graphics.h"

#include "platform/render/Camera.h"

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

namespace {
// A request whose camera or cube map has gone since it was made.
bool Gone(const Graphics::CubemapRequest& r) {
  return !r.camera || r.target.expired();
}
}  // namespace

void Graphics::RequestCubemap(Camera& camera, const std::shared_ptr<RenderTexture>& target,
                              int faceMask) {
  // Gone cube maps go first: a run that never draws (headless) keeps only the live ones.
  std::erase_if(cubemapRequests_, Gone);
  for (CubemapRequest& r : cubemapRequests_) {
    if (r.target.lock() == target) {
      r.camera = &camera;
      r.faceMask |= faceMask;
      return;
    }
  }
  cubemapRequests_.push_back({&camera, target, faceMask});
}

std::vector<Graphics::CubemapRequest> Graphics::TakeCubemapRequests() {
  std::vector<CubemapRequest> taken = std::move(cubemapRequests_);
  cubemapRequests_.clear();
  std::erase_if(taken, Gone);
  return taken;
}

}  // namespace tv
