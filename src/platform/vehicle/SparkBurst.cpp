#include "platform/vehicle/SparkBurst.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"

namespace tv {

namespace {
constexpr float kGravity = 9.81f;                // m/s²
constexpr Vector3 kStreak{0.04f, 0.04f, 0.22f};  // m, stretched along the flight

uint64_t NextSeed() {
  static uint64_t bursts = 0;
  return ++bursts * 0x9e3779b97f4a7c15ull;
}
}  // namespace

GameObject* SparkBurst::Throw(Vector3 point, Vector3 normal, float strength) {
  GameObject* object = GameObject::Create("Sparks");
  object->transform().SetPosition(point);
  auto* burst = object->AddComponent<SparkBurst>();
  strength = std::clamp(strength, 0.0f, 1.0f);
  burst->count = 6 + static_cast<int>(strength * 14);
  burst->speed = 3 + strength * 6;
  burst->normal = normal.magnitude() > 0.01f ? normal.normalized() : Vector3::up();
  return object;
}

void SparkBurst::Start() {
  RandomSource random(NextSeed());
  auto material = AssetTraits<Material>::Load("Spark");
  for (int i = 0; i < count; ++i) {
    GameObject* spark = GameObject::Create("Spark", &transform());
    auto* look = spark->AddComponent<MeshRenderer>();
    look->size = kStreak;
    look->sharedMaterial = material;
    look->castShadows = false;
    look->receiveShadows = false;
    // Out around the normal, more up than down, each at its own speed.
    Vector3 spread{random.Range(-1.0f, 1.0f), random.Range(-0.2f, 1.0f), random.Range(-1.0f, 1.0f)};
    Vector3 direction = (normal + spread).normalized();
    sparks_.push_back({&spark->transform(), direction * (speed * random.Range(0.5f, 1.3f))});
  }
}

void SparkBurst::Update() {
  float dt = Time::deltaTime();
  age_ += dt;
  if (age_ >= life) {
    Destroy(&gameObject());
    return;
  }
  float left = 1 - age_ / life;
  for (Spark& spark : sparks_) {
    Transform* t = spark.transform.get();
    if (!t) continue;
    spark.velocity.y -= kGravity * dt;
    t->SetPosition(t->position() + spark.velocity * dt);
    if (spark.velocity.magnitude() > 0.01f)
      t->SetRotation(Quaternion::LookRotation(spark.velocity));
    t->localScale = Vector3::one() * left;
  }
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<SparkBurst>("SparkBurst")
                                           .Field("count", &SparkBurst::count)
                                           .Field("speed", &SparkBurst::speed)
                                           .Field("life", &SparkBurst::life)
                                           .Field("normal", &SparkBurst::normal)
                                           .Getter("alive", &SparkBurst::alive);
}  // namespace

}  // namespace tv
