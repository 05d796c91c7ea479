#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/reflect/EnumNames.h"
#include "platform/render/ReflectionCulling.h"
#include "platform/render/Texture.h"

namespace tv {

class Material;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

template <>
struct EnumNames<CameraClearFlags> {
  static constexpr bool defined = true;
  static constexpr std::array<const char*, 4> names = {"Skybox", "SolidColor", "Depth", "Nothing"};
};

// A view of the scene. Every enabled camera draws each window frame, lowest `depth` first,
// into its target texture or the window; a disabled one draws only when told (Render).
class Camera : public Behaviour {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;  // metres; the quality level's draw distance may cut it shorter
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  float depth = 0;
  int cullingMask = -1;  // layers drawn, bit per layer
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height, metres
  std::shared_ptr<RenderTexture> targetTexture;
  // Set on a mirror's reflection camera: what its pass leaves out.
  std::optional<ReflectionCulling> reflectionCulling;

  // The scene's main camera: the first enabled camera tagged "MainCamera", else none.
  static Camera* main();
  // The camera drawing right now, else none.
  static Camera* current();

  // Width over height of the target texture, or of the device's screen.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_.reset(); }

  // World to camera space, where the camera looks down -Z.
  Matrix4x4 worldToCameraMatrix() const;
  void SetWorldToCameraMatrix(const Matrix4x4& m) { view_ = m; }
  void ResetWorldToCameraMatrix() { view_.reset(); }
  Matrix4x4 projectionMatrix() const;
  void SetProjectionMatrix(const Matrix4x4& m) { projection_ = m; }
  void ResetProjectionMatrix() { projection_.reset(); }
  // The far plane actually used: farClipPlane, cut to the quality level's draw distance.
  float drawDistance() const;

  // Draws the scene through this camera now (nothing in a headless run).
  void Render();
  // Draws the selected faces of a cube map from the camera's position: at once while the
  // window draws, else (in the frame's updates) at the start of the window's next frame, from
  // where the camera is then. Nothing is drawn headless.
  void RenderToCubemap(const std::shared_ptr<RenderTexture>& cubemap, int faceMask);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::optional<float> aspect_;
  std::optional<Matrix4x4> view_, projection_;
};

// A camera's own sky, drawn instead of the scene's when it clears with the sky.
class Skybox : public Behaviour {
 public:
  std::shared_ptr<Material> material;
};

}  // namespace tv
