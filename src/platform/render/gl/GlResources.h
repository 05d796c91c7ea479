#pragma once

#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace tv {

// GPU copies of meshes, textures and render targets, made on first use and freed once the
// game has dropped the original (checked by Prune, once a frame).
class GlResources {
 public:
  GlResources();
  ~GlResources();
  GlResources(const GlResources&) = delete;
  GlResources& operator=(const GlResources&) = delete;

  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei count = 0;
  };
  struct Target {
    GLuint fbo = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
  };

  const GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // A render texture gives its colour attachment; none gives plain white.
  GLuint TextureFor(const std::shared_ptr<Texture>& texture);
  // A render texture's frame buffer. A cube map's colour is a cube texture (width square
  // faces) whose faces are attached to the frame buffer in turn.
  const Target& TargetFor(const std::shared_ptr<RenderTexture>& texture);
  GLuint white() const { return white_; }
  void Prune();

 private:
  template <class Entry>
  struct Owned {
    std::weak_ptr<const void> owner;
    Entry entry;
  };
  std::unordered_map<const void*, Owned<GpuMesh>> meshes_;
  std::unordered_map<const void*, Owned<GLuint>> textures_;
  std::unordered_map<const void*, Owned<Target>> targets_;
  GLuint white_ = 0;
};

}  // namespace tv
