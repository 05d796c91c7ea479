/*
 * Moves its object along the waypoints below PathGroup and hands over to the level manager at the
 * end. Start flattens the hierarchy into `path`; Update then handles arrival at the current
 * waypoint, tests for the end of the flight, and finally moves and turns the object. Passing the
 * last waypoint sets LastPoint and sends the flight to RestartingPoint, and arriving there calls
 * SkipBtn and deactivates the object. In Stunts mode some arrivals also switch the manager's
 * camera.
 */
#include "modes/stunt/pathFollow.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/GameManager.h"
#include "modes/stunt/IngameManager.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

namespace {
constexpr int kLastAimedLevel = 15;

// Height is ignored, so a waypoint counts as reached even when the object passes well above or
// below it.
float FlatDistance(Vector3 a, Vector3 b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}
}  // namespace

void pathFollow::Start() {
  path.clear();
  // A std::function lets the lambda call itself. A parent comes before its children: A with child
  // B, followed by sibling C, gives A, B, C.
  std::function<void(Transform&)> collect = [&](Transform& t) {
    for (Transform* child : t.children()) {
      path.emplace_back(child);
      collect(*child);
    }
  };
  if (PathGroup) collect(*PathGroup);
  managerScript = IngameManager::Instance();
  // Levels up to 15 fly at 8; later ones keep the speed set on the object.
  if (IngameManager::Instance()->currentLevel < kLastAimedLevel + 1) movingSpeed = 8;
}

void pathFollow::Update() {
  if (path.empty() || currentPathObject < 0 || currentPathObject >= static_cast<int>(path.size()))
    return;
  Transform* point = path[static_cast<size_t>(currentPathObject)].get();
  if (!point) return;
  float dt = Time::deltaTime();
  Vector3 at = transform().position();
  float distance = FlatDistance(at, point->position());
  bool stunts = GameManager::Instance()->currentMode == Mode::Stunts;
  IngameManager* manager = managerScript.get();
  int level = manager ? manager->currentLevel : 0;

  if (!LastPoint && distance <= DistanceFrompoint) {
    ++currentPathObject;
    if (currentPathObject >= static_cast<int>(path.size())) {
      // From here on LastPoint blocks further advances, so RestartingPoint stays the target until
      // the flight ends.
      LastPoint = true;
      currentPathObject = RestartingPoint;
    }
    if (stunts && currentPathObject >= 2 && level <= kLastAimedLevel && manager) {
      if (currentPathObject == 2)
        manager->ChangeTargetPosCamera(2);
      else
        manager->BackCameraStart();
    }
    // RestartingPoint is a settable field that nothing checks against the path's size, hence the
    // clamp.
    point = path[static_cast<size_t>(
                     std::clamp(currentPathObject, 0, static_cast<int>(path.size()) - 1))]
                .get();
    if (!point) return;
    // Measured again because the end test below must use the new target, not the waypoint just
    // reached.
    distance = FlatDistance(at, point->position());
  }
  // The final approach is looser: with DistanceFrompoint at 1 the flight ends within 6 m.
  if (LastPoint && distance <= DistanceFrompoint + 5) {
    if (manager) manager->SkipBtn();
    gameObject().SetActive(false);
    return;
  }
  if (stunts && currentPathObject >= 3) movingSpeed = 25;
  currentMovingSpeed += (movingSpeed - currentMovingSpeed) * std::min(1.0f, dt);

  Vector3 to = point->position() - at;
  float step = movingSpeed * dt;
  // Snapping to the waypoint when it is nearer than one step prevents overshooting. At speed 8 and
  // a 0.02 s frame, a step is 0.16 m.
  transform().SetPosition(to.magnitude() <= step ? point->position() : at + to.normalized() * step);
  Vector3 look = point->position() - transform().position();
  // After a snap the direction is almost zero and gives no heading, so the rotation is left alone.
  if (look.magnitude() > 0.001f)
    transform().SetRotation(
        Quaternion::Slerp(transform().rotation(), Quaternion::LookRotation(look), dt * damping));
}

namespace {
[[maybe_unused]] const auto kReflect =
    Reflect<pathFollow>("pathFollow")
        .Field("PathGroup", &pathFollow::PathGroup)
        .Field("path", &pathFollow::path)
        .Field("currentPathObject", &pathFollow::currentPathObject)
        .Field("RestartingPoint", &pathFollow::RestartingPoint)
        .Field("movingSpeed", &pathFollow::movingSpeed)
        .Field("currentMovingSpeed", &pathFollow::currentMovingSpeed)
        .Field("damping", &pathFollow::damping)
        .Field("DistanceFrompoint", &pathFollow::DistanceFrompoint)
        .Field("LastPoint", &pathFollow::LastPoint)
        .Field("managerScript", &pathFollow::managerScript);
}  // namespace

}  // namespace tv
