/*
 * Follows a car from behind, with smoothing, and keeps clear of obstacles. LateUpdate works out a
 * smoothed heading, height and look-ahead, AimAt turns them into a pivot above the car and a
 * wanted camera position, and Place shortens that line at obstacles, adds shake and moves the
 * camera. Snap goes through the same two steps without smoothing. The unobstructed position is
 * kept in free_ between frames, while placed_ records where the camera was really put, so that a
 * move made from elsewhere can be noticed. Distances scale with the car's measured size.
 */
#include "platform/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/vehicle/CarController.h"

namespace tv {

Ref<CarCamera> CarCamera::instance;

namespace {
constexpr float kRadToDeg = 57.29578f;
// An ordinary car, wheels included: what the camera's settings are written for.
constexpr float kOrdinaryLength = 4.2f;  // m
constexpr float kOrdinaryHeight = 1.6f;  // m
constexpr float kLargestScale = 1.8f;
constexpr float kFollowMotion = 3;      // m/s: slower than this, it swings behind the nose
constexpr float kLookAheadTime = 0.2f;  // s of travel it looks ahead
constexpr float kLookAheadMost = 4;     // m, for an ordinary car
constexpr float kLookAheadDamping = 4;  // 1/s
constexpr float kCrestRise = 0.9f;      // m up per m back, for each unit of downward slope
constexpr float kSteepestSlope = 0.7f;  // downward slope beyond which it rises no further
constexpr float kWallGap = 0.3f;        // m it stays in front of what it meets
constexpr float kClosest = 0.6f;        // m from the pivot, however tight the space
constexpr float kShakeMost = 0.18f;     // m, for the hardest knock
constexpr float kShakeFade = 7;         // 1/s

// Degrees about the vertical axis: 0 along +z, 90 along +x.
float HeadingOf(Vector3 f) {
  return std::atan2(f.x, f.z) * kRadToDeg;
}

// Turns the short way: from 350 to 10 the difference is +20, not -340. Clamping t keeps a long
// frame from overshooting.
float MoveAngle(float from, float to, float t) {
  float delta = std::remainder(to - from, 360.0f);
  return from + delta * std::clamp(t, 0.0f, 1.0f);
}

struct Extent {
  // Starts inside out, so the first point sets both corners and low above high means that nothing
  // was added.
  Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  void Add(Vector3 p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  bool empty() const { return low.x > high.x; }
};

// The solid boxes of a car, in the car's own frame.
void AddBoxes(const Transform& car, const Transform& part, Extent& extent) {
  for (auto& b : part.gameObject().behaviours())
    if (auto* box = dynamic_cast<const BoxCollider*>(b.get()); box && !box->isTrigger)
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` choose the signs of x, y and z: corner 5 is +x, -y, +z.
        Vector3 half = box->size * 0.5f;
        Vector3 local =
            box->center + Vector3{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                  corner & 4 ? half.z : -half.z};
        // All eight corners are carried over because a part may be rotated against the car, and
        // its extreme points are not known beforehand.
        extent.Add(car.InverseTransformPoint(part.TransformPoint(local)));
      }
  for (Transform* child : part.children()) AddBoxes(car, *child, extent);
}

// The larger of the length and height ratios wins: a car 6.3 m long and 2 m high gives max(1.5,
// 1.25) = 1.5. Small cars stay at 1, as does one with neither boxes nor wheels. A wheel
// contributes only the point one radius below its centre.
float Measure(const Transform& car) {
  Extent extent;
  AddBoxes(car, car, extent);
  if (auto* controller = car.gameObject().GetComponent<CarController>())
    for (auto& wheel : controller->wheelModels)
      if (Transform* w = wheel.get())
        extent.Add(car.InverseTransformPoint(w->position()) -
                   Vector3{0, controller->tune().wheelRadius, 0});
  if (extent.empty()) return 1;
  Vector3 size = extent.high - extent.low;
  float scale = std::max(size.z / kOrdinaryLength, size.y / kOrdinaryHeight);
  return std::clamp(scale, 1.0f, kLargestScale);
}
}  // namespace

void CarCamera::Awake() {
  instance = this;
}

// Walks the car's parts only when the target changes, so a car that changes shape while targeted
// keeps its earlier scale.
float CarCamera::sizeScale() const {
  Transform* car = target.get();
  if (car != measured_) {
    measured_ = car;
    scale_ = car ? Measure(*car) : 1;
  }
  return scale_;
}

Vector3 CarCamera::MotionOf(const Transform& car) const {
  auto* body = car.gameObject().GetComponent<Rigidbody>();
  return body ? body->velocity() : Vector3::zero();
}

// The height comes in ready made, as a world y, because LateUpdate smooths it separately from the
// heading.
CarCamera::Aim CarCamera::AimAt(const Transform& car, float heading, float y, float scale) {
  Vector3 back =
      Quaternion::Euler(0, heading, 0) * Vector3::forward() * ((distance + offsetBack) * scale);
  Aim aim;
  aim.pivot = car.position() + Vector3{0, lookHeight * scale, 0};
  aim.want = car.position() - back;
  aim.want.y = y;
  return aim;
}

void CarCamera::Place(const Aim& aim) {
  // Saved before the wall and shake adjustments; otherwise the next frame would smooth from a
  // shortened or shaken position.
  free_ = aim.want;
  Vector3 at = aim.want;
  Vector3 ray = aim.want - aim.pivot;
  float reach = ray.magnitude();
  RaycastHit hit;
  // Casts from the car outward, so the nearest obstacle on the line counts. A hit at 5 m puts the
  // camera at 4.7 m, and one at 0.5 m at the minimum of 0.6 m. The test on reach also keeps the
  // division away from zero.
  if (reach > kClosest && Physics::Raycast(aim.pivot, ray, reach, hit, ~0u, true))
    at = aim.pivot + ray / reach * std::max(hit.distance - kWallGap, kClosest);
  // Taken before the shake is added, so a knock shifts the camera without turning it.
  Vector3 look = aim.pivot + ahead_ - at;
  if (shake_ > 0.001f) {
    float t = shakeClock_;
    at += Vector3{std::sin(t * 53), std::sin(t * 71 + 1), std::sin(t * 61 + 2)} * shake_;
  }
  transform().SetPosition(at);
  // Read back from the transform, because LateUpdate compares it for exact equality.
  placed_ = transform().position();
  if (look.magnitude() > 0.01f) transform().SetRotation(Quaternion::LookRotation(look));
}

void CarCamera::Shake(float strength) {
  // The stronger shake wins: knocks in quick succession do not add up, and a light one does not
  // cut short a hard one. Strength 0.5 gives 0.09 m.
  shake_ = std::max(shake_, std::clamp(strength, 0.0f, 1.0f) * kShakeMost);
}

void CarCamera::Snap() {
  Transform* car = target.get();
  if (!car) return;
  float scale = sizeScale();
  // Drops the look-ahead left from earlier motion, which would otherwise tilt the first view.
  ahead_ = Vector3::zero();
  Place(AimAt(*car, HeadingOf(car->forward()), car->position().y + height * scale, scale));
}

void CarCamera::LateUpdate() {
  Transform* car = target.get();
  if (!car) return;
  float dt = Time::deltaTime();
  float scale = sizeScale();
  // Moved by someone else (an intro flight, a finish view): carry on from there.
  if (transform().position() != placed_) free_ = transform().position();
  shakeClock_ += dt;
  // Exponential decay makes the fade independent of frame rate: about half is left after 0.1 s.
  shake_ *= std::exp(-kShakeFade * dt);

  Vector3 motion = MotionOf(*car);
  float speed = motion.magnitude();
  // In reverse or nearly at rest the nose sets the course, so backing up does not swing the camera
  // round to the front.
  bool following = speed > kFollowMotion && Vector3::Dot(motion, car->forward()) > 0;
  Vector3 course = following ? motion / speed : car->forward();

  Vector3 flat = free_ - car->position();
  // The present heading is derived from where the camera stands relative to the car, not stored,
  // so an outside move carries over by itself.
  float currentHeading = std::atan2(-flat.x, -flat.z) * kRadToDeg;
  float heading = MoveAngle(currentHeading, HeadingOf(course), rotationDamping * dt);

  // Over a crest or in the air the road ahead lies below the car: rise to keep it in view.
  float fall = following ? std::clamp(-course.y, 0.0f, kSteepestSlope) : 0;
  // With a downward slope of 0.5, 6 m back and scale 1, the extra rise is 0.5 * 0.9 * 6 = 2.7 m.
  float rise = height * scale + fall * kCrestRise * (distance + offsetBack) * scale;
  float y =
      free_.y + (car->position().y + rise - free_.y) * std::clamp(heightDamping * dt, 0.0f, 1.0f);

  float most = kLookAheadMost * scale;
  // At scale 1, 10 m/s looks 2 m ahead, and from 20 m/s on the 4 m cap holds.
  Vector3 wantAhead = following ? course * std::min(speed * kLookAheadTime, most) : Vector3{};
  ahead_ += (wantAhead - ahead_) * std::clamp(kLookAheadDamping * dt, 0.0f, 1.0f);
  Place(AimAt(*car, heading, y, scale));
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<CarCamera>("CarCamera")
                                           .Instance([] { return CarCamera::instance.get(); })
                                           .Field("target", &CarCamera::target)
                                           .Field("distance", &CarCamera::distance)
                                           .Field("height", &CarCamera::height)
                                           .Field("heightDamping", &CarCamera::heightDamping)
                                           .Field("rotationDamping", &CarCamera::rotationDamping)
                                           .Field("lookHeight", &CarCamera::lookHeight)
                                           .Field("offsetBack", &CarCamera::offsetBack)
                                           .Getter("sizeScale", &CarCamera::sizeScale)
                                           .Getter("shaking", &CarCamera::shaking)
                                           .Op("Snap", &CarCamera::Snap)
                                           .Op("Shake", &CarCamera::Shake);
}  // namespace

}  // namespace tv
