/*
 * Polls the pointer each frame and turns the model while a drag lasts. A press that
 * PointerOnObject accepts goes to OnMouseDown, which records the starting point. Update then turns
 * the movement since mPrevPos into a rotation until the release.
 */
#include "effects/Roate3D.h"

#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace tv {

namespace {
Vector3 PointerPosition() {
  const Pointer& p = Input::pointer();
  return {p.x, p.y, 0};
}
}  // namespace

void Roate3D::Awake() {
  m_Transform = &transform();
}

// Looked up again at each enable. Without a main camera a drag is still tracked but turns nothing.
void Roate3D::OnEnable() {
  Camera* main = Camera::main();
  cam_Transform = main ? &main->transform() : nullptr;
}

bool Roate3D::PointerOnObject() const {
  Camera* cam = Camera::main();
  if (!cam || Canvas::PointerOverUi()) return false;
  const DeviceState& device = Engine::Current().device();
  const Pointer& p = Input::pointer();
  // The pointer's ray: window pixels (top left) to clip space, back through the camera.
  float x = p.x / static_cast<float>(device.screenWidth) * 2 - 1;
  // Window y grows downwards and clip y upwards, hence the flip: the top row gives 1, the bottom
  // edge -1.
  float y = 1 - p.y / static_cast<float>(device.screenHeight) * 2;
  Matrix4x4 inverse = (cam->projectionMatrix() * cam->worldToCameraMatrix()).inverse();
  Vector3 near = inverse.MultiplyPoint({x, y, -1}), far = inverse.MultiplyPoint({x, y, 1});
  RaycastHit hit;
  // The ray stops at the far plane, and a hit on a child's collider counts as a hit on the object.
  return Physics::Raycast(near, (far - near).normalized(), (far - near).magnitude(), hit) &&
         hit.collider && hit.collider->gameObject().transform().IsChildOf(transform());
}

void Roate3D::OnMouseDown() {
  isPress = true;
  mPrevPos = PointerPosition();
}

void Roate3D::Update() {
  if (Input::pointer().down && !isPress && PointerOnObject()) OnMouseDown();
  if (!isPress || !m_Transform) return;
  Vector3 pointer = PointerPosition();
  mPosDelta = (pointer - mPrevPos) * speedRotate;
  if (Vector3::Dot(m_Transform->up(), Vector3::up()) >= 0 && cam_Transform) {
    // Only movement along the camera's right counts: at speed 0.5, 40 pixels along it give -20
    // degrees.
    float degrees = -Vector3::Dot(mPosDelta, cam_Transform->right());
    Quaternion turn = Quaternion::AngleAxis(degrees, m_Transform->up());
    m_Transform->SetRotation(turn * m_Transform->rotation());
  }
  // Updated even when the turn was skipped, so that movement isn't applied later in one jump.
  mPrevPos = pointer;
  // Tested after the turn, so movement in the release frame still counts.
  if (Input::pointer().up) isPress = false;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<Roate3D>("Roate3D")
                                           .Field("speedRotate", &Roate3D::speedRotate)
                                           .Field("mPosDelta", &Roate3D::mPosDelta)
                                           .Field("mPrevPos", &Roate3D::mPrevPos)
                                           .Field("m_Transform", &Roate3D::m_Transform)
                                           .Field("cam_Transform", &Roate3D::cam_Transform)
                                           .Field("isPress", &Roate3D::isPress)
                                           .Op("OnMouseDown", &Roate3D::OnMouseDown);
}  // namespace

}  // namespace tv
