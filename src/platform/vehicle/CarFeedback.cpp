#include "platform/vehicle/CarFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/reflect/Reflect.h"
#include "platform/time/Time.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/SparkBurst.h"

namespace tv {

namespace {
constexpr double kOneKnock = 0.2;       // s: the body's parts meeting one wall are one crash
constexpr float kWallSteepness = 0.5f;  // a surface whose normal points up less than this is a wall
constexpr float kSoftLanding = 2;       // m/s falling: the quietest thump
constexpr float kHardLanding = 12;      // m/s falling: the loudest

float Unit(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioSource* CarFeedback::Source(const char* clip, bool loop) {
  // On a child of their own: the engine note takes the car's own source.
  Transform* holder = transform().Find("CarSounds");
  if (!holder) holder = &GameObject::Create("CarSounds", &transform())->transform();
  auto* source = holder->gameObject().AddComponent<AudioSource>();
  source->clip = ClipLibrary::Get(clip);
  source->loop = loop;
  return source;
}

void CarFeedback::Awake() {
  car_ = gameObject().GetComponent<CarController>();
  body_ = gameObject().GetComponent<Rigidbody>();
  crash_ = Source("crash", false);
  landing_ = Source("landing", false);
  skid_ = Source("skid", true);
  cue_ = Source("checkpoint", false);
}

float CarFeedback::Heard() const {
  CarCamera* camera = CarCamera::instance.get();
  if (!camera) return 1;
  float distance = Vector3::Distance(camera->transform().position(), transform().position());
  return distance <= hearNear ? 1 : hearNear / distance;
}

void CarFeedback::Crash(float speed, Vector3 point, Vector3 normal) {
  float hard = Unit((speed - crashSpeed) / (fullCrashSpeed - crashSpeed));
  lastCrash_ = hard;
  lastCrashSpeed_ = speed;
  lastCrashAt_ = Time::time();
  ++crashes_;
  // Even the lightest crash is heard close by.
  crashVolume_ = Unit(volume) * (0.25f + 0.75f * hard) * Heard();
  if (AudioSource* source = crash_.get()) {
    source->volume = crashVolume_;
    source->pitch = 1.1f - 0.2f * hard;
    source->Play();
  }
  SparkBurst::Throw(point, normal, hard);
  if (CarCamera* camera = CarCamera::instance.get(); camera && camera->target.get() == &transform())
    camera->Shake(0.3f + 0.7f * hard);
}

void CarFeedback::Checkpoint() {
  ++chimes_;
  if (AudioSource* source = cue_.get()) {
    source->volume = Unit(volume);
    source->Play();
  }
}

void CarFeedback::OnCollisionEnter(const Collision& collision) {
  Vector3 normal, point;
  for (const ContactPoint& contact : collision.contacts) {
    normal += contact.normal;
    point += contact.point;
  }
  float closing;
  if (collision.contacts.empty()) {
    // Told of a knock with no contact points: it came from the other object's side.
    Vector3 from = collision.gameObject ? collision.gameObject->transform().position() : point;
    normal = (transform().position() - from).normalized();
    point = transform().position();
    closing = collision.relativeVelocity.magnitude();
  } else {
    normal = normal.normalized();
    point = point / static_cast<float>(collision.contacts.size());
    closing = Vector3::Dot(collision.relativeVelocity, normal);
  }
  if (closing < crashSpeed) return;
  // The body and the cabin reach a wall in the same tick: one crash, the hardest.
  if (Time::time() - lastCrashAt_ < kOneKnock && closing <= lastCrashSpeed_) return;
  Crash(closing, point, normal);

  if (collision.rigidbody || !body_ || std::fabs(normal.y) > kWallSteepness) return;
  // Off a wall: the speed along it mostly kept, a little bounce off it. The contact already
  // took the car's speed into the wall, so work from the speed it came in with.
  Vector3 before = -collision.relativeVelocity;
  float into = Vector3::Dot(before, normal);
  if (into >= 0) return;
  Vector3 along = before - normal * into;
  body_->SetVelocity(along * keepAlongWall - normal * (into * bounceOffWall));
}

void CarFeedback::FixedUpdate() {
  if (!car_ || !body_) return;
  float dt = Time::fixedDeltaTime();
  Vector3 velocity = body_->velocity();
  int grounded = car_->groundedWheels();
  if (grounded == 0) {
    airborne_ += dt;
    fallSpeed_ = std::max(fallSpeed_, -velocity.y);
  } else {
    if (airborne_ >= airTime) {
      ++landings_;
      if (AudioSource* source = landing_.get()) {
        source->volume =
            Unit(volume) *
            (0.3f + 0.7f * Unit((fallSpeed_ - kSoftLanding) / (kHardLanding - kSoftLanding)));
        source->Play();
      }
    }
    airborne_ = 0;
    fallSpeed_ = 0;
  }
  float sideways = std::fabs(Vector3::Dot(velocity, transform().right()));
  bool skidding = grounded >= 2 && sideways > skidSlip;
  if (AudioSource* source = skid_.get()) {
    if (skidding) {
      source->volume = Unit(volume) * (0.25f + 0.75f * Unit((sideways - skidSlip) / 8));
      if (!source->isPlaying()) source->Play();
    } else if (skidding_) {
      source->Stop();
    }
  }
  skidding_ = skidding;
}

namespace {
[[maybe_unused]] const auto kReflect = Reflect<CarFeedback>("CarFeedback")
                                           .Field("crashSpeed", &CarFeedback::crashSpeed)
                                           .Field("fullCrashSpeed", &CarFeedback::fullCrashSpeed)
                                           .Field("keepAlongWall", &CarFeedback::keepAlongWall)
                                           .Field("bounceOffWall", &CarFeedback::bounceOffWall)
                                           .Field("airTime", &CarFeedback::airTime)
                                           .Field("skidSlip", &CarFeedback::skidSlip)
                                           .Field("volume", &CarFeedback::volume)
                                           .Field("hearNear", &CarFeedback::hearNear)
                                           .Getter("crashes", &CarFeedback::crashes)
                                           .Getter("landings", &CarFeedback::landings)
                                           .Getter("chimes", &CarFeedback::chimes)
                                           .Getter("lastCrash", &CarFeedback::lastCrash)
                                           .Getter("crashVolume", &CarFeedback::crashVolume)
                                           .Getter("skidding", &CarFeedback::skidding)
                                           .Op("Checkpoint", &CarFeedback::Checkpoint);
}  // namespace

}  // namespace tv
