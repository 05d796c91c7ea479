#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"

namespace tv {

class CarController;
class Rigidbody;

// What the driver hears, sees and feels of the car's knocks, on the car next to its
// CarController. A hit harder than `crashSpeed` plays the crash, louder the harder it is,
// throws sparks and shakes the camera that follows this car; against the fixed world's walls
// the car keeps `keepAlongWall` of its speed along the wall and bounces off with
// `bounceOffWall` of its speed into it, instead of stopping dead. Coming down on its wheels
// after `airTime` in the air thumps; sliding sideways faster than `skidSlip` squeals; a new
// checkpoint chimes (`Checkpoint`, called by the rules that keep checkpoints). A crash is heard
// from where the car camera stands: in full within `hearNear` metres, fading with distance
// beyond, so another car's knock across an arena is a distant thud.
class CarFeedback : public Behaviour {
 public:
  float crashSpeed = 4;       // m/s closing speed below which a touch is silent
  float fullCrashSpeed = 25;  // m/s closing speed of the loudest crash
  float keepAlongWall = 0.8f;
  float bounceOffWall = 0.25f;
  float airTime = 0.5f;  // s with no wheel on the ground before the landing is heard
  float skidSlip = 4;    // m/s sideways
  float volume = 1;      // 0..1, scales every sound here
  float hearNear = 10;   // m from the camera within which a crash is heard in full

  int crashes() const { return crashes_; }
  int landings() const { return landings_; }
  int chimes() const { return chimes_; }              // checkpoints reached
  float lastCrash() const { return lastCrash_; }      // 0..1, how hard the latest crash was
  float crashVolume() const { return crashVolume_; }  // 0..1, how loud it was heard
  bool skidding() const { return skidding_; }

  // A crash at `point` off a surface facing `normal`, at `speed` m/s closing speed.
  void Crash(float speed, Vector3 point, Vector3 normal);
  void Checkpoint();

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& collision) override;

 private:
  AudioSource* Source(const char* clip, bool loop);
  // 0..1: how much of a sound made here reaches the camera.
  float Heard() const;

  CarController* car_ = nullptr;
  Rigidbody* body_ = nullptr;
  Ref<AudioSource> crash_, landing_, skid_, cue_;
  int crashes_ = 0;
  int landings_ = 0;
  int chimes_ = 0;
  float lastCrash_ = 0;
  float crashVolume_ = 0;
  float lastCrashSpeed_ = 0;  // m/s
  double lastCrashAt_ = -1;   // s of game time
  float airborne_ = 0;        // s
  float fallSpeed_ = 0;       // m/s, the fastest downward speed of this flight
  bool skidding_ = false;
};

}  // namespace tv
