/*
 * Builds a spark effect in one call and leaves it to end itself. Throw makes a new object, turns
 * it to the surface, adds the burst and its emitter and scales the emitter by strength. From then
 * on Update adds up the burst's age and destroys the whole object once `life` is reached.
 */
#include "platform/vehicle/SparkBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Quaternion.h"
#include "platform/particles/ParticleEmitter.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"

namespace tv {

GameObject* SparkBurst::Throw(Vector3 point, Vector3 normal, float strength) {
  GameObject* object = GameObject::Create("Sparks");
  object->transform().SetPosition(point);
  // The emitter throws along its up axis: turn that onto the normal.
  Vector3 up = normal.magnitude() > 0.01f ? normal.normalized() : Vector3::up();
  // The cross product shrinks to nothing when its two vectors are parallel, so a floor or ceiling
  // (|up.y| of 0.9 or more) is crossed with right instead of up.
  Vector3 across = Vector3::Cross(up, std::fabs(up.y) < 0.9f ? Vector3::up() : Vector3::right());
  object->transform().SetRotation(Quaternion::LookRotation(across.normalized(), up));
  auto* burst = object->AddComponent<SparkBurst>();
  auto* sparks = object->AddComponent<ParticleEmitter>();
  strength = std::clamp(strength, 0.0f, 1.0f);
  sparks->rate = 0;
  // Strength 0.5 gives 6 + 7 = 13 sparks, thrown at a speed of 3 + 3 = 6.
  sparks->burst = 6 + static_cast<int>(strength * 14);
  sparks->lifetime = burst->life;
  sparks->speed = 3 + strength * 6;
  sparks->spread = 0.7f;
  sparks->gravity = {0, -9.81f, 0};
  sparks->startSize = 0.12f;
  sparks->endSize = 0.04f;
  sparks->startColor = {1, 0.8f, 0.35f, 1};
  sparks->endColor = {1, 0.35f, 0.05f, 0};
  sparks->blend = ParticleBlend::Additive;
  sparks->Play();  // again, now that it knows its burst
  return object;
}

int SparkBurst::alive() const {
  auto* sparks = gameObject().GetComponent<ParticleEmitter>();
  return sparks ? static_cast<int>(sparks->particles().size()) : 0;
}

void SparkBurst::Update() {
  age_ += Time::deltaTime();
  if (age_ >= life) Destroy(&gameObject());
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<SparkBurst>("SparkBurst")
                                           .Field("life", &SparkBurst::life)
                                           .Getter("alive", &SparkBurst::alive);
}  // namespace

}  // namespace tv
