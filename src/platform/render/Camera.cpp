/*
 * Works out the matrices and aspect ratio of a camera and passes render requests to the graphics
 * backend. Enabling a camera adds it to the list in Graphics and disabling removes it, and the
 * main-camera search walks that list. Explicit values held in the camera take precedence over the
 * computed aspect, view and projection.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderBackend.h"

namespace tv {

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Camera>("Camera")
                                           .Field("fieldOfView", &Camera::fieldOfView)
                                           .Field("nearClipPlane", &Camera::nearClipPlane)
                                           .Field("farClipPlane", &Camera::farClipPlane)
                                           .Field("clearFlags", &Camera::clearFlags)
                                           .Field("backgroundColor", &Camera::backgroundColor)
                                           .Field("depth", &Camera::depth)
                                           .Field("cullingMask", &Camera::cullingMask)
                                           .Field("orthographic", &Camera::orthographic)
                                           .Field("orthographicSize", &Camera::orthographicSize)
                                           .Getter("drawDistance", &Camera::drawDistance)
                                           .Op("Render", &Camera::Render);
[[maybe_unused]] const auto kReflectSkybox =
    Reflect<Skybox>("Skybox").Field("material", &Skybox::material);
}  // namespace

Camera* Camera::main() {
  for (Camera* c : Engine::Current().graphics().cameras.all())
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return nullptr;
}

Camera* Camera::current() {
  return Engine::Current().graphics().currentCamera;
}

// Tried in order: an explicit value, the target texture, the screen, then 16:9 when the screen has
// no height. The casts keep the fraction: 1920 by 1080 gives about 1.78, where integer division
// would give 1.
float Camera::aspect() const {
  if (aspect_) return *aspect_;
  if (targetTexture && targetTexture->height() > 0)
    return static_cast<float>(targetTexture->width()) / targetTexture->height();
  const DeviceState& d = Engine::Current().device();
  return d.screenHeight > 0 ? static_cast<float>(d.screenWidth) / d.screenHeight : 16.0f / 9;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  if (view_) return *view_;
  const Transform& t = transform();
  // Built from position and rotation alone, so the object's scale does not stretch the view.
  Matrix4x4 world = Matrix4x4::Translate(t.position()) * Matrix4x4::Rotate(t.rotation());
  // View space looks along -z while the transform looks along +z: a point 5 units ahead has z 5
  // before the flip and -5 after.
  return Matrix4x4::Scale({1, 1, -1}) * world.inverse();
}

float Camera::drawDistance() const {
  // The outer max wins over both limits and keeps the far plane beyond a positive near plane: near
  // 0.3, far 1000 and a quality limit of 150 give 150, while a limit of 0 gives 0.6.
  return std::max(nearClipPlane * 2,
                  std::min(farClipPlane, QualitySettings::current().drawDistance));
}

Matrix4x4 Camera::projectionMatrix() const {
  if (projection_) return *projection_;
  float far = drawDistance();
  if (orthographic) {
    // orthographicSize is half the height: size 5 at aspect 2 spans 20 by 10 units.
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, far);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, far);
}

void Camera::Render() {
  if (RenderBackend* backend = Engine::Current().graphics().backend) backend->RenderCamera(*this);
}

void Camera::RenderToCubemap(const std::shared_ptr<RenderTexture>& cubemap, int faceMask) {
  Graphics& graphics = Engine::Current().graphics();
  // Render does nothing without a backend, but here the request is passed to Graphics instead.
  if (graphics.backend)
    graphics.backend->RenderCubemap(*this, cubemap, faceMask);
  else
    graphics.RequestCubemap(*this, cubemap, faceMask);
}

void Camera::OnEnable() {
  Engine::Current().graphics().cameras.Add(this);
}

void Camera::OnDisable() {
  Engine::Current().graphics().cameras.Remove(this);
}

}  // namespace tv
