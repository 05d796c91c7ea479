/*
 * Renders a planar reflection each time a camera is about to draw the mirror object. Awake adds a
 * hook to the MeshRenderer; the hook readies a camera and texture, copies the viewer's settings,
 * mirrors its view matrix, bends the near plane onto the mirror, renders, and hands the results to
 * the materials. The order matters, because the clip plane is computed from the mirrored view
 * matrix. The guard shared by all mirrors and the Graphics culling and light settings are changed
 * for the nested render and reset after it.
 */
#include "platform/render/MirrorReflection.h"

#include <algorithm>
#include <numbers>

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"

namespace tv {

namespace {
// The parent's matrix stands on the left, so a point passes through the innermost transform first
// and the root's last.
Matrix4x4 LocalToWorld(const Transform& t) {
  Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localRotation, t.localScale);
  return t.parent() ? LocalToWorld(*t.parent()) * local : local;
}

// Layer 4 holds what is seen through water and glass; a reflection never draws it.
constexpr int kWaterLayerBit = 16;
}  // namespace

void MirrorReflection::Awake() {
  if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) {
    // The renderer has no way to remove a hook, so the hook holds a Ref and tests it instead of
    // capturing a bare pointer.
    Ref<MirrorReflection> self(this);
    renderer->AddWillRender([self] {
      if (self) self->OnWillRenderObject();
    });
  }
}

void MirrorReflection::OnDisable() {
  Release();
}

void MirrorReflection::OnDestroy() {
  Release();
}

void MirrorReflection::Release() {
  // Both OnDisable and OnDestroy come here; a second run finds nothing left to free. The
  // remembered texture size can stay, because a missing texture alone makes CreateMirrorObjects
  // build a new one.
  m_ReflectionTexture.reset();
  for (auto& [viewer, camera] : m_ReflectionCameras)
    if (camera) Destroy(&camera->gameObject());
  m_ReflectionCameras.clear();
}

void MirrorReflection::OnWillRenderObject() {
  auto* renderer = gameObject().GetComponent<MeshRenderer>();
  if (!isActiveAndEnabled() || !renderer || !renderer->enabled() || !renderer->sharedMaterial)
    return;
  Camera* cam = Camera::current();
  if (!cam) return;
  if (s_InsideRendering) return;
  // Taken only after the last early return, so no return can leave it set and stop every mirror
  // from rendering.
  s_InsideRendering = true;

  Camera* rc = CreateMirrorObjects(*cam);
  Vector3 pos = transform().position();
  Vector3 normal = transform().up();
  Graphics& graphics = Engine::Current().graphics();
  int oldPixelLightCount = graphics.pixelLightCount;
  if (m_DisablePixelLights) graphics.pixelLightCount = 0;
  UpdateCameraModes(*cam, rc);

  // The offset lifts the plane along the normal: a mirror facing up at height 2 gives d = -2 -
  // 0.07 = -2.07, the plane y = 2.07.
  float d = -Vector3::Dot(normal, pos) - m_ClipPlaneOffset;
  Plane reflectionPlane{normal.x, normal.y, normal.z, d};
  Matrix4x4 reflection = Matrix4x4::Zero();
  CalculateReflectionMatrix(reflection, reflectionPlane);
  Vector3 oldpos = cam->transform().position();
  Vector3 newpos = reflection.MultiplyPoint3x4(oldpos);
  // Read right to left: a world point is first mirrored, then seen through the viewer's own view
  // matrix.
  rc->SetWorldToCameraMatrix(cam->worldToCameraMatrix() * reflection);

  // Needs the view matrix just set on rc. The viewer's projection is then bent in depth only, so x
  // and y still fall where the viewer's do.
  Plane clipPlane = CameraSpacePlane(*rc, pos, normal, 1.0f);
  Matrix4x4 projection = cam->projectionMatrix();
  CalculateObliqueMatrix(projection, clipPlane);
  rc->SetProjectionMatrix(projection);

  // The default mask of -1 has every bit set, so it draws all layers but this one.
  rc->cullingMask = m_ReflectLayers & ~kWaterLayerBit;
  rc->targetTexture = m_ReflectionTexture;
  // Radians of view per texel: 60 degrees over 256 texels is about 0.0041. With the two-texel
  // limit in ReflectionCulling::Draws, an object 100 m from the eye is skipped below about 0.82 m
  // across. Zero turns that size test off for orthographic cameras.
  float texelAngle = rc->orthographic ? 0.0f
                                      : rc->fieldOfView * std::numbers::pi_v<float> / 180.0f /
                                            static_cast<float>(m_ReflectionTexture->height());
  rc->reflectionCulling = ReflectionCulling{
      reflectionPlane, renderer, std::min(m_ReflectDistance, cam->drawDistance()), texelAngle};
  // Measured with the viewer's matrices, since the mirror's place in the viewer's picture is what
  // counts. A mirror wholly behind the eye gives an empty rectangle.
  rc->reflectionCulling->seen = ReflectionCulling::SeenPart(
      *renderer->sharedMesh(),
      cam->projectionMatrix() * cam->worldToCameraMatrix() * LocalToWorld(transform()));
  // Mirroring reverses the winding of triangles on screen, so face culling is flipped for the
  // nested render.
  graphics.invertCulling = true;
  rc->transform().SetPosition(newpos);
  Vector3 euler = cam->transform().eulerAngles();
  rc->transform().SetRotation(Quaternion::Euler(0, euler.y, euler.z));
  rc->Render();
  rc->transform().SetPosition(oldpos);
  graphics.invertCulling = false;

  // These are the materials actually drawn, which may be the renderer's own copy and not the
  // sharedMaterial tested above.
  auto materials = renderer->sharedMaterials();
  for (const auto& material : materials)
    if (material->HasProperty("_ReflectionTex"))
      material->SetTexture("_ReflectionTex", m_ReflectionTexture);

  // From the object's unscaled space to the reflection texture's 0..1 coordinates.
  Matrix4x4 scaleOffset =
      Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
  Vector3 scale = transform().lossyScale();
  // Cancels the object's scale, so the projector expects positions that already include it. Each
  // axis of the scale must be non-zero.
  Matrix4x4 model =
      LocalToWorld(transform()) * Matrix4x4::Scale({1 / scale.x, 1 / scale.y, 1 / scale.z});
  // The scale and offset turn -w..w into 0..w: with w = 2, x = -2 gives 0 and x = 2 gives 2, which
  // is 1 after the divide by w.
  Matrix4x4 projector = scaleOffset * cam->projectionMatrix() * cam->worldToCameraMatrix() * model;
  for (const auto& material : materials) material->SetMatrix("_ProjMatrix", projector);

  if (m_DisablePixelLights) graphics.pixelLightCount = oldPixelLightCount;
  s_InsideRendering = false;
}

// Returns the reflection camera for one viewer, made on first use and looked up afterwards. All of
// this mirror's cameras share one texture; 256 texels at a reflectionScale of 0.5 make it 128, and
// the size never drops below one.
Camera* MirrorReflection::CreateMirrorObjects(Camera& currentCamera) {
  // The fastest quality levels draw a coarser reflection.
  int size = std::max(1, static_cast<int>(static_cast<float>(m_TextureSize) *
                                          QualitySettings::current().reflectionScale));
  if (!m_ReflectionTexture || m_OldReflectionTextureSize != size) {
    m_ReflectionTexture = std::make_shared<RenderTexture>(
        "__MirrorReflection" + std::to_string(GetInstanceID()), size, size, 16);
    m_OldReflectionTextureSize = size;
  }
  auto found = m_ReflectionCameras.find(&currentCamera);
  // An entry whose Ref is empty counts as missing and is overwritten below.
  if (found != m_ReflectionCameras.end() && found->second) return found->second.get();

  GameObject* object =
      GameObject::Create("Mirror Refl Camera id" + std::to_string(GetInstanceID()) + " for " +
                         std::to_string(currentCamera.GetInstanceID()));
  auto* camera = object->AddComponent<Camera>();
  object->AddComponent<Skybox>();
  camera->SetEnabled(false);
  object->transform().SetPosition(transform().position());
  object->transform().SetRotation(transform().rotation());
  m_ReflectionCameras[&currentCamera] = Ref<Camera>(camera);
  return camera;
}

void MirrorReflection::UpdateCameraModes(const Camera& src, Camera* dest) {
  if (!dest) return;
  dest->clearFlags = src.clearFlags;
  dest->backgroundColor = src.backgroundColor;
  if (src.clearFlags == CameraClearFlags::Skybox) {
    auto* sky = src.gameObject().GetComponent<Skybox>();
    auto* destSky = dest->gameObject().GetComponent<Skybox>();
    if (destSky) {
      if (sky && sky->material) {
        destSky->SetEnabled(true);
        destSky->material = sky->material;
      } else {
        // A skybox material copied on an earlier render has to be dropped once the viewer no
        // longer has one.
        destSky->SetEnabled(false);
        destSky->material.reset();
      }
    }
  }
  dest->farClipPlane = src.farClipPlane;
  dest->nearClipPlane = src.nearClipPlane;
  dest->orthographic = src.orthographic;
  dest->fieldOfView = src.fieldOfView;
  dest->SetAspect(src.aspect());
  dest->orthographicSize = src.orthographicSize;
}

// Writes out p' = p - 2 (n . p + d) n, which holds only for a normal of unit length. For the plane
// (0, 1, 0, -0.07) a point at height 1 goes to -1 + 0.14 = -0.86.
void MirrorReflection::CalculateReflectionMatrix(Matrix4x4& m, const Plane& p) {
  auto [a, b, c, d] = p;
  m(0, 0) = 1 - 2 * a * a;
  m(0, 1) = -2 * a * b;
  m(0, 2) = -2 * a * c;
  m(0, 3) = -2 * d * a;
  m(1, 0) = -2 * b * a;
  m(1, 1) = 1 - 2 * b * b;
  m(1, 2) = -2 * b * c;
  m(1, 3) = -2 * d * b;
  m(2, 0) = -2 * c * a;
  m(2, 1) = -2 * c * b;
  m(2, 2) = 1 - 2 * c * c;
  m(2, 3) = -2 * d * c;
  m(3, 0) = 0;
  m(3, 1) = 0;
  m(3, 2) = 0;
  m(3, 3) = 1;
}

// The point is transformed with translation and the normal without, then d is worked out anew from
// both. The offset matches the one in the reflection plane, so clipping and mirroring use the same
// plane.
MirrorReflection::Plane MirrorReflection::CameraSpacePlane(const Camera& cam, Vector3 pos,
                                                           Vector3 normal, float sideSign) const {
  Vector3 offsetPos = pos + normal * m_ClipPlaneOffset;
  Matrix4x4 w = cam.worldToCameraMatrix();
  Vector3 cpos = w.MultiplyPoint3x4(offsetPos);
  Vector3 cnormal = w.MultiplyVector(normal).normalized() * sideSign;
  return {cnormal.x, cnormal.y, cnormal.z, -Vector3::Dot(cpos, cnormal)};
}

// Replaces only the depth row, leaving x, y and w as they were. The new row makes z + w = k (c .
// p), so points on the plane get z = -w, the near limit. The corner q, on the far side of the
// frustum, has w = 1, and k = 2 / (c . q) gives it z = 1, the far limit.
void MirrorReflection::CalculateObliqueMatrix(Matrix4x4& projection, const Plane& c) {
  std::array<float, 4> q = projection.inverse() * std::array<float, 4>{sgn(c[0]), sgn(c[1]), 1, 1};
  float dot = c[0] * q[0] + c[1] * q[1] + c[2] * q[2] + c[3] * q[3];
  float k = 2.0f / dot;
  for (int i = 0; i < 4; ++i) projection(2, i) = c[static_cast<size_t>(i)] * k - projection(3, i);
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<MirrorReflection>("MirrorReflection")
        .Field("m_DisablePixelLights", &MirrorReflection::m_DisablePixelLights)
        .Field("m_TextureSize", &MirrorReflection::m_TextureSize)
        .Field("m_ClipPlaneOffset", &MirrorReflection::m_ClipPlaneOffset)
        .Field("m_ReflectLayers", &MirrorReflection::m_ReflectLayers)
        .Field("m_ReflectDistance", &MirrorReflection::m_ReflectDistance)
        .Field("m_OldReflectionTextureSize", &MirrorReflection::m_OldReflectionTextureSize)
        .Static("s_InsideRendering", &MirrorReflection::s_InsideRendering)
        .Getter("reflectionCameraCount", &MirrorReflection::reflectionCameraCount)
        .Op("OnWillRenderObject", &MirrorReflection::OnWillRenderObject);
}  // namespace

}  // namespace tv
