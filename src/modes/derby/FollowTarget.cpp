/*
 * Keeps a bar hanging over a car. Each late update turns the car's position into a point, then
 * takes one of two routes: an object with a RectTransform is projected through the camera onto its
 * canvas, any other is moved and turned in the world. When the car is gone, the bar destroys its
 * own object.
 */
#include "modes/derby/FollowTarget.h"

#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tv {

void FollowTarget::LateUpdate() {
  Transform* car = target.get();
  if (!car) {
    Destroy(&gameObject());
    return;
  }
  // The offset is subtracted, so the default y of -2.2 puts the point 2.2 above the car.
  Vector3 point = car->position() - distance;
  if (gameObject().GetComponent<RectTransform>()) {
    PlaceOnCanvas(point);
    return;
  }
  transform().SetPosition(point);
  if (Transform* eye = lookat.get()) {
    Vector3 look = eye->position() - point;
    // A near-zero vector gives no direction to turn to, so the old rotation stays.
    if (look.magnitude() > 0.001f) transform().SetRotation(Quaternion::LookRotation(look));
  }
}

void FollowTarget::PlaceOnCanvas(Vector3 point) {
  auto* rect = gameObject().GetComponent<RectTransform>();
  Camera* eye = lookat ? lookat->gameObject().GetComponent<Camera>() : nullptr;
  Transform* parent = transform().parent();
  Canvas* canvas = nullptr;
  // Climbs from the parent and stops at the nearest ancestor that has a Canvas.
  for (Transform* t = parent; t && !canvas; t = t->parent())
    canvas = t->gameObject().GetComponent<Canvas>();
  if (!eye || !canvas) return;
  auto clip = (eye->projectionMatrix() * eye->worldToCameraMatrix()) *
              std::array<float, 4>{point.x, point.y, point.z, 1};
  auto* fade = gameObject().GetComponent<CanvasGroup>();
  // The divisions below need a positive w: near zero they overflow, and a negative one would
  // mirror a point behind the camera onto the screen.
  bool ahead = clip[3] > 0.01f;
  if (fade) fade->alpha = ahead ? 1.0f : 0.0f;
  if (!ahead) return;
  // Maps -1..1 to 0..1: a clip x of 2 with w of 4 gives 0.5, which lands at 0.75 of the canvas
  // width.
  float x = (clip[0] / clip[3] + 1) / 2, y = (clip[1] / clip[3] + 1) / 2;
  // Anchored at the canvas's lower left corner: canvas units from there.
  rect->SetAnchors({0, 0, 0}, {0, 0, 0});
  rect->SetAnchoredPosition({x * canvas->width(), y * canvas->height(), 0});
}

namespace {
using F = FollowTarget;
[[maybe_unused]] const auto kReflect = Reflect<F>("FollowTarget")
                                           .Field("target", &F::target)
                                           .Field("lookat", &F::lookat)
                                           .Field("distance", &F::distance)
                                           .Field("HealthImage", &F::HealthImage)
                                           .Field("nameCar", &F::nameCar);
}  // namespace

}  // namespace tv
