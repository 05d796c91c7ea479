#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/task/Co.h"
#include "platform/task/Scheduler.h"

namespace tv {

class Collider;
class GameObject;
class Transform;
class TypeInfo;
struct Collision;

// A piece of game logic attached to a scene object.
//
// Hook order, the contract every behaviour can rely on:
//  - Awake: once, when the object is first active in the hierarchy (parents before children,
//    behaviours in the order they were added), even if the behaviour itself is disabled.
//    Objects a scene builds all get their fields first, then wake together.
//  - OnEnable: right after Awake, and whenever the behaviour becomes active and enabled again.
//  - Start: once, before the first frame stage in which the behaviour is active and enabled.
//  - Each frame: input; physics ticks of 0.02 s game time (none at time scale 0), each running
//    FixedUpdate, the simulation step, then the contact reactions found in it; Update; platform
//    events (ad network callbacks, due notifications); timed sequences and delayed calls;
//    LateUpdate; render. Structural changes (destroy, scene loads) take effect between stages.
//  - Contact reactions (OnTrigger*, OnCollision*) reach the behaviours on the collider's own
//    object and, when the collider is part of a body further up, on the body's object. A body
//    with several colliders hears a trigger once: when the first enters, and the last leaves.
//  - OnDisable: when the behaviour stops being active and enabled; its timed sequences stop.
//  - OnDestroy: at the end of the stage in which it was destroyed (children before parents),
//    after OnDisable. Handles to it read as empty from the moment Destroy is called.
//  - OnApplicationPause(true/false) and OnApplicationQuit reach every live behaviour.
//  - While the application is paused (in the background, under a full-screen ad, or with its
//    window out of focus) the world stands still: no game time passes, so no physics ticks and
//    no game-time sequences, delayed calls or tweens; FixedUpdate, Update and LateUpdate reach
//    only behaviours that run on real time (RunsWhileAppPaused). Real-time sequences, delayed
//    calls and tweens go on.
class Behaviour : public Object {
 public:
  Behaviour() = default;
  ~Behaviour() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }

  // Timed sequences, owned by this behaviour and stopped when it is disabled or destroyed.
  CoId StartCoroutine(Co co);
  void StopCoroutine(CoId id);
  void StopAllCoroutines();

  // Delayed calls on game time; they end with the behaviour.
  void Invoke(std::function<void()> fn, double seconds, std::string key = {});
  void InvokeRealtime(std::function<void()> fn, double seconds, std::string key = {});
  void CancelInvoke();
  void CancelInvoke(const std::string& key);
  bool IsInvoking(const std::string& key = {}) const;

  // The reflection entry of the most derived registered class, if any.
  const TypeInfo* type() const { return type_; }

  // The per-frame hooks a class overrides, so that a frame's passes skip the behaviours whose
  // hook would do nothing (most of a scene's). AddComponent records them; a behaviour made any
  // other way counts as having all three.
  enum FrameHook : uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kAllFrameHooks = 7 };
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    using Base = void (Behaviour::*)();
    return (std::is_same_v<decltype(&T::FixedUpdate), Base> ? 0 : kFixedUpdate) |
           (std::is_same_v<decltype(&T::Update), Base> ? 0 : kUpdate) |
           (std::is_same_v<decltype(&T::LateUpdate), Base> ? 0 : kLateUpdate);
  }
  bool HasFrameHook(FrameHook hook) const { return (frameHooks_ & hook) != 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // True for the platform's own real-time screens (the ad card, toasts), which keep their
  // frame hooks while the application is paused.
  virtual bool RunsWhileAppPaused() const { return false; }
  virtual void OnApplicationQuit() {}
  // `other` entered or left one of our triggers, or our collider entered or left its trigger.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // Our solid collider began touching, touches (every tick) or stopped touching another.
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 private:
  friend class World;
  friend class GameObject;
  GameObject* gameObject_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool live_ = false;  // between OnEnable and OnDisable
  bool destroyHooksRun_ = false;
  uint8_t frameHooks_ = kAllFrameHooks;
};

}  // namespace tv
