/*
 * Flies a rocket through three stages and settles what it hits. Two chained tweens carry it
 * sideways and then up, and only when the climb ends does the per-frame homing take over, so the
 * two never move it together in normal flight. A trigger contact with an opponent ends the flight:
 * the collider is traced back to its car, the rocket explodes, and the arena is told which car was
 * struck.
 */
#include "modes/derby/Rocket.h"

#include "modes/derby/DerbyArena.h"
#include "modes/derby/aiDerbyScript.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

namespace {

// Keeps the present rotation when the point is practically at the object, where no direction can
// be had.
void Face(Transform& t, Vector3 point) {
  Vector3 look = point - t.position();
  if (look.magnitude() > 0.001f) t.SetRotation(Quaternion::LookRotation(look));
}

// The car behind a collider nested two or three levels down: its grandparent or great-
// grandparent, whichever carries an opponent's behaviour.
GameObject* NestedCar(GameObject& part) {
  Transform* parent = part.transform().parent();
  Transform* grand = parent ? parent->parent() : nullptr;
  if (!grand) return nullptr;
  if (grand->gameObject().GetComponent<aiDerbyScript>()) return &grand->gameObject();
  Transform* great = grand->parent();
  if (great && great->gameObject().GetComponent<aiDerbyScript>()) return &great->gameObject();
  return nullptr;
}

}  // namespace

void Rocket::Start() {
  box = gameObject().GetComponent<BoxCollider>();
}

void Rocket::SetUp(GameObject* aim, bool moveLeft) {
  target = aim ? &aim->transform() : nullptr;
  // The offset is added in world axes: with the default values, a rocket at (10, 1, 5) sent left
  // goes to (8.9, 0.65, 5.3).
  Vector3 to = transform().position() + (moveLeft ? posRocketLeft : posRocketRight);
  Engine::Current().tweener().Move(transform(), to, kSideTime, [this] { Climb(); });
}

void Rocket::Climb() {
  DerbyArena* arena = DerbyArena::InScene();
  // The climb point is read when the side move ends, not at launch. Without an arena the rocket
  // stays in place for the climb time and then starts homing.
  Vector3 up = arena ? arena->RocketClimbPoint() : transform().position();
  Face(transform(), up);
  Engine::Current().tweener().Move(transform(), up, kClimbTime, [this] { checkMove = true; });
}

void Rocket::Update() {
  if (!checkMove) return;
  // With the target gone the turn is skipped and the last heading is kept.
  if (Transform* aim = target.get()) Face(transform(), aim->position());
  // Scaled by frame time, so the default speed of 30 covers 0.6 in a frame of 0.02 s.
  transform().SetPosition(transform().position() +
                          transform().forward() * (speed * Time::deltaTime()));
}

void Rocket::OnTriggerEnter(Collider& other) {
  if (box && !box->enabled()) return;  // already exploded in this step
  GameObject& part = other.gameObject();
  GameObject* car = nullptr;
  if (part.CompareTag("opponent")) {
    // If no ancestor carries the behaviour, car stays the touched part; the rocket still explodes,
    // but the check below then reports no hit.
    car = &part;
    // The tag sits on the car's collider objects; the car is the one that carries the behaviour.
    for (Transform* t = &part.transform(); t; t = t->parent())
      if (t->gameObject().GetComponent<aiDerbyScript>()) {
        car = &t->gameObject();
        break;
      }
  } else if (part.CompareTag("opponent3")) {
    // This tag is resolved at two fixed levels, not by a full climb. With no car found there, the
    // rocket explodes without reporting a hit.
    car = NestedCar(part);
    if (!car) {
      Explode();
      return;
    }
  } else {
    return;
  }
  Explode();
  if (DerbyArena* arena = DerbyArena::InScene(); arena && car->GetComponent<aiDerbyScript>())
    arena->RocketHit(*car);
}

void Rocket::Explode() {
  // The disabled box also marks the rocket as spent: the trigger handler checks it first, so two
  // colliders met in one step count as one hit.
  if (box) box->SetEnabled(false);
  Show(rocket, false);
  Show(explode, true);
  checkMove = false;
  // The object outlives the impact by this delay so the explosion, shown on it, has time to be
  // seen.
  Invoke([this] { Destroy(&gameObject()); }, kGoneAfter);
}

namespace {
using R = Rocket;
[[maybe_unused]] const auto kReflect = Reflect<R>("Rocket")
                                           .Field("explode", &R::explode)
                                           .Field("rocket", &R::rocket)
                                           .Field("target", &R::target)
                                           .Field("speed", &R::speed)
                                           .Field("checkMove", &R::checkMove)
                                           .Field("posRocketLeft", &R::posRocketLeft)
                                           .Field("posRocketRight", &R::posRocketRight)
                                           .Field("box", &R::box)
                                           .Op("SetUp", &R::SetUp)
                                           .Op("Explode", &R::Explode);
}  // namespace

}  // namespace tv
