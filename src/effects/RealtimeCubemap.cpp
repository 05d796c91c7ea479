/*
 * Renders the surroundings into a cube texture and hands that texture to the first reflective
 * material found. Start and LateUpdate share UpdateCubemap, which creates the camera and texture
 * on demand, so it can rebuild what OnDisable dropped.
 */
#include "effects/RealtimeCubemap.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/time/Time.h"

namespace tv {

namespace {
// Searches depth first: the object itself, then its children in order. Null means nothing here has
// a reflective shader.
MeshRenderer* ReflectiveRenderer(Transform& t) {
  if (auto* r = t.gameObject().GetComponent<MeshRenderer>();
      r && r->sharedMaterial && r->sharedMaterial->shader().reflective)
    return r;
  for (Transform* child : t.children())
    if (MeshRenderer* found = ReflectiveRenderer(*child)) return found;
  return nullptr;
}
}  // namespace

void RealtimeCubemap::Start() {
  UpdateCubemap(kAllFaces);
}

void RealtimeCubemap::LateUpdate() {
  // With one face per frame, frame 8 gives 1 << 2, mask 4, and six frames in a row cover all six
  // faces.
  if (QualitySettings::current().liveCubemaps)
    UpdateCubemap(oneFacePerFrame ? 1 << (Time::frameCount() % 6) : kAllFaces);
  else
    AttachTexture();
}

void RealtimeCubemap::OnDisable() {
  if (cam) Destroy(&cam->gameObject());
  cam = nullptr;
  rtex.reset();
}

void RealtimeCubemap::UpdateCubemap(int faceMask) {
  if (!cam) {
    GameObject* object = GameObject::Create("CubemapCamera");
    object->transform().SetPosition(transform().position());
    auto* camera = object->AddComponent<Camera>();
    camera->farClipPlane = 100;
    camera->cullingMask = render;
    // Switched off because this class draws with it only through RenderToCubemap.
    camera->SetEnabled(false);
    cam = camera;
  }
  if (!rtex)
    rtex = std::make_shared<RenderTexture>("CubemapTexture", cubemapSize, cubemapSize, 16, true);
  AttachTexture();
  // The camera is a separate object and doesn't follow this one, so it is moved before each
  // render.
  cam->transform().SetPosition(transform().position());
  // Bits above the lowest six are dropped: 65 draws face 0 only.
  cam->RenderToCubemap(rtex, faceMask & kAllFaces);
  lastFaceMask = faceMask & kAllFaces;
}

void RealtimeCubemap::AttachTexture() {
  if (!rtex) return;
  if (MeshRenderer* paint = ReflectiveRenderer(transform()))
    paint->sharedMaterial->SetTexture("_Cube", rtex);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<RealtimeCubemap>("RealtimeCubemap")
        .Field("cubemapSize", &RealtimeCubemap::cubemapSize)
        .Field("oneFacePerFrame", &RealtimeCubemap::oneFacePerFrame)
        .Field("render", &RealtimeCubemap::render)
        .Field("cam", &RealtimeCubemap::cam)
        .Field("lastFaceMask", &RealtimeCubemap::lastFaceMask)
        .Op("UpdateCubemap", &RealtimeCubemap::UpdateCubemap);
}  // namespace

}  // namespace tv
