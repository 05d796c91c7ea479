#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/math/Matrix4x4.h"

namespace tv {

class Camera;
class RenderTexture;

// Makes a flat object reflect the scene. Just before a camera draws the object, the scene is
// drawn once more from that camera's mirror image into a texture, with the near plane bent onto
// the mirror so that nothing behind it leaks in, and the texture and its projection go to the
// object's materials as "_ReflectionTex" and "_ProjMatrix" (reflective shaders sample them).
// The mirror plane runs through the object's position, its normal the object's up axis.
//
// One reflection camera per viewing camera, kept until the component is disabled; the texture
// is made on the first render and again whenever its size changes (m_TextureSize, or the
// quality level's share of it). A mirror seen inside
// another mirror's reflection is not rendered again (one guard shared by all mirrors). Each
// mirror costs one more scene render per viewing camera per frame: the small texture, the
// pixel lights left out and the layer mask keep it cheap.
class MirrorReflection : public Behaviour {
 public:
  using Plane = std::array<float, 4>;  // (normal.x, normal.y, normal.z, d): n . p + d = 0

  bool m_DisablePixelLights = true;
  int m_TextureSize = 256;          // pixels, width and height (less at the fastest qualities)
  float m_ClipPlaneOffset = 0.07f;  // metres along the normal
  int m_ReflectLayers = -1;         // layers drawn in the reflection
  // Metres of light path (object to mirror to viewer) past which nothing is drawn in the
  // reflection; never farther than the viewing camera draws.
  float m_ReflectDistance = 200;

  std::map<Camera*, Ref<Camera>> m_ReflectionCameras;
  std::shared_ptr<RenderTexture> m_ReflectionTexture;
  int m_OldReflectionTextureSize = 0;  // the size the current texture was made with
  static inline bool s_InsideRendering = false;

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  // Called for each camera just before it draws the object.
  void OnWillRenderObject();

  // The reflection in `plane`, as a matrix acting on column vectors.
  static void CalculateReflectionMatrix(Matrix4x4& reflectionMat, const Plane& plane);
  // The plane through `pos` with `normal` (pushed out by the clip offset) in `cam`'s space.
  Plane CameraSpacePlane(const Camera& cam, Vector3 pos, Vector3 normal, float sideSign) const;
  // Bends `projection`'s near plane onto `clipPlane` (camera space), keeping the rest.
  static void CalculateObliqueMatrix(Matrix4x4& projection, const Plane& clipPlane);
  static float sgn(float a) { return a > 0 ? 1.0f : a < 0 ? -1.0f : 0.0f; }

  int reflectionCameraCount() const { return static_cast<int>(m_ReflectionCameras.size()); }

 private:
  Camera* CreateMirrorObjects(Camera& currentCamera);
  static void UpdateCameraModes(const Camera& src, Camera* dest);
  void Release();
};

}  // namespace tv
