#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/render/DevGui.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace tv {

class Camera;
class Light;
class MeshRenderer;
class ParticleEmitter;
class RenderBackend;
class RenderTexture;
class Resources;

// One run's rendering state: the shared materials and meshes, the scene's sky and fog, and the
// renderers, cameras and lights that are live. Headless it is only bookkeeping; the window's
// renderer reads it to draw.
class Graphics {
 public:
  // Reads dataRoot/materials.json; throws DataError on a fault.
  Graphics(const std::filesystem::path& dataRoot, const Resources& resources);
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  const MaterialLibrary& materials() const { return materials_; }
  MeshCache& meshes() { return meshes_; }
  Environment environment;
  // The pictures of the library's materials, in file order, for the window's renderer to paint
  // and upload a few a frame from the first frame on (the splash), so that no scene's first
  // frame stalls on them. Emptied as they are made ready; headless runs never read it.
  std::deque<std::shared_ptr<Texture>> texturesToPrepare;

  template <class T>
  class Registry {
   public:
    void Add(T* item) {
      if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& all() const { return items_; }

   private:
    std::vector<T*> items_;  // in the order they became live
  };
  Registry<MeshRenderer> renderers;
  Registry<Camera> cameras;
  Registry<Light> lights;
  Registry<ParticleEmitter> emitters;

  RenderBackend* backend = nullptr;  // set by the window while it draws this run
  // Cube-map faces asked for while nothing draws (in the frame's updates), for the window's
  // renderer to draw at the start of its next frame: one entry a cube map, its faces merged.
  struct CubemapRequest {
    Ref<Camera> camera;
    std::weak_ptr<RenderTexture> target;
    int faceMask = 0;
  };
  void RequestCubemap(Camera& camera, const std::shared_ptr<RenderTexture>& target, int faceMask);
  // The requests still wanted (camera and target alive), oldest first; the list is left empty.
  std::vector<CubemapRequest> TakeCubemapRequests();
  Camera* currentCamera = nullptr;  // the camera drawing right now
  bool invertCulling = false;       // draw back faces instead (mirror images)
  // Per-pixel lights drawn: with 0 surfaces take the sun's plain diffuse light, without shadows
  // or highlights (mirror images, which are small and need to be cheap).
  int pixelLightCount = 1;

  // Developer tools' interface passes (the debug console); ids are never reused within a run.
  int AddDevWindow(DevWindow window);
  void RemoveDevWindow(int id);
  const std::map<int, DevWindow>& devWindows() const { return devWindows_; }

 private:
  MaterialLibrary materials_;
  MeshCache meshes_;
  std::map<int, DevWindow> devWindows_;
  std::vector<CubemapRequest> cubemapRequests_;
  int nextDevWindow_ = 1;
};

}  // namespace tv
