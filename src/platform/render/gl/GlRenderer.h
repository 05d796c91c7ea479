#pragma once

#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "platform/render/Frustum.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/StaticScenery.h"
#include "platform/render/SurfaceVariant.h"
#include "platform/render/gl/GlParticles.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlResources.h"
#include "platform/render/gl/ShadowMap.h"

namespace tv {

class Graphics;
class Material;
class MeshRenderer;

// Draws a run's scene with OpenGL 3.3 core: the sun's shadow map, then every enabled camera
// lowest depth first (opaque objects near to far, the sky, transparent ones far to near, then
// particles). With the quality level's anti-aliasing on (never on a software rasteriser, which
// draws the level as OnSoftwareRasteriser says), the window's cameras draw into a multisampled
// picture that is resolved into framebuffer 0 at the end; with a render scale under 1, into a
// smaller picture stretched onto it. Needs the window's GL context current for its whole life.
class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;

  // One window frame of `graphics` into a `width` x `height` framebuffer 0.
  void RenderFrame(Graphics& graphics, int width, int height);
  void RenderCamera(Camera& camera) override;
  // Cube faces skip the before-draw hooks (mirrors) and draw reflective surfaces with the sky,
  // so that a live cube map costs one draw per face and never samples itself; they leave out
  // what would be a texel or two, and light with the sun and ambient alone (no shadows or
  // highlights).
  void RenderCubemap(Camera& camera, const std::shared_ptr<RenderTexture>& target,
                     int faceMask) override;

 private:
  struct Visible {
    MeshRenderer* renderer;  // none for a batch of static scenery
    std::shared_ptr<Material> material;
    Matrix4x4 model;
    float distance;  // from the camera to the bounds' centre
    Vector3 centre;  // of the bounds, in the world
    float radius;
    std::shared_ptr<const Mesh> mesh;
    bool receiveShadows;
  };
  // Makes the front of `textures` ready on the GPU: one a frame at least, more while the frame
  // has time to spare.
  void PrepareAhead(std::deque<std::shared_ptr<Texture>>& textures);
  void RenderShadows(Camera& viewer);
  const GlResources::Target* cubeFace_ = nullptr;  // the cube map being drawn, if any
  // The framebuffer the window's cameras draw into: a multisampled one, one smaller than the
  // window (`scaled`), or 0.
  GLuint SceneTarget(int samples, bool scaled);
  // The scene target's picture onto framebuffer 0, `width` x `height`.
  void Present(int width, int height);
  void ReleaseMultisample();
  void Draw(Camera& camera);
  void SetFrameUniforms(Camera& camera, const Matrix4x4& viewProj);
  void DrawSurface(const Visible& v);
  // The variant's program in use, compiled on first need, with this pass's shared uniforms.
  GlProgram& Surface(const SurfaceVariant& variant);
  void DrawSky(const Material& sky, const Matrix4x4& view, const Matrix4x4& projection);
  std::vector<Visible> Collect(Camera& camera, const Matrix4x4& viewProj);

  Graphics* graphics_ = nullptr;
  int width_ = 0, height_ = 0;  // of the picture the window's cameras draw
  GlResources resources_;
  StaticScenery scenery_;
  int sceneryBuild_ = 0;  // the scene build the scenery was merged for
  ShadowMap shadows_;
  bool shadowsOn_ = false;
  Frustum shadowBox_;   // what the sun's shadow map covers this frame
  int shadowTaps_ = 0;  // 0 none, 1 or 4
  // What every surface of one camera's pass shares.
  struct FrameState {
    unsigned pass = 0;
    Matrix4x4 viewProj;
    Vector3 cameraPos, sunDir, sunColour, ambient, skyTop, skyHorizon, skyGround;
    float shadowStrength = 0;
    int fog = 0;  // 0 none, else the fog mode + 1
    Vector3 fogColour, fogParams;
  };
  FrameState frame_;
  unsigned passes_ = 0;
  struct SurfaceProgram {
    std::unique_ptr<GlProgram> program;
    unsigned pass = 0;  // the pass whose shared uniforms it holds
  };
  std::unordered_map<unsigned, SurfaceProgram> surfaces_;
  GlProgram* inUse_ = nullptr;  // the surface program bound, if any
  GlProgram depth_;
  std::unordered_map<unsigned, std::unique_ptr<GlProgram>> skies_;  // by their layers
  GlParticles particles_;
  GLuint emptyVao_ = 0;
  bool software_ = false;  // a software rasteriser draws, not a graphics card
  QualityLevel drawn_;     // the quality level as this frame draws it
  GLuint sceneFbo_ = 0;    // what the window's cameras draw into this frame
  GLuint msFbo_ = 0, msColour_ = 0, msDepth_ = 0;
  // A smaller picture's colour, a texture that one rectangle stretches over the window: a
  // software rasteriser copies that far faster than it blits.
  GLuint picture_ = 0;
  GlProgram stretch_;
  int msWidth_ = 0, msHeight_ = 0, msSamples_ = 0;
};

}  // namespace tv
