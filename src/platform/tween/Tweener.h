#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace tv {

enum class Ease { Linear, OutQuad, InOutQuad, OutBack };

using TweenId = uint64_t;

struct TweenOptions {
  Ease ease = Ease::Linear;
  bool realtime = false;  // runs while the game is paused
  float delay = 0;        // seconds before it starts moving
};

// Moves, scales and animates values over a duration, on game time unless a tween says it runs
// on real time (popups that animate while the game is paused). A tween whose target object is
// destroyed ends quietly without its completion callback.
class Tweener {
 public:
  TweenId Move(Transform& target, Vector3 to, float duration, std::function<void()> done = {},
               TweenOptions options = {});
  TweenId MoveLocal(Transform& target, Vector3 to, float duration, std::function<void()> done = {},
                    TweenOptions options = {});
  TweenId Scale(Transform& target, Vector3 to, float duration, std::function<void()> done = {},
                TweenOptions options = {});
  // Any float: `set` receives each frame's value, ending exactly at `to`. `owner`, when given,
  // ties the tween's life to that object.
  TweenId Value(float from, float to, float duration, std::function<void(float)> set,
                std::function<void()> done = {}, GameObject* owner = nullptr,
                TweenOptions options = {});

  void Kill(TweenId id);
  void KillAll(const GameObject& owner);
  bool IsRunning(TweenId id) const;
  size_t runningCount() const { return tweens_.size(); }

  // Advances every tween; called once per frame in the sequence stage.
  void Tick(double gameDelta, double realDelta);

 private:
  struct Tween {
    TweenId id;
    Ref<GameObject> owner;
    bool hasOwner;
    const GameObject* ownerKey;
    std::function<void(float)> apply;  // eased progress 0..1
    std::function<void()> done;
    float duration;
    float elapsed = 0;
    TweenOptions options;
    bool killed = false;
  };
  TweenId Add(GameObject* owner, std::function<void(float)> apply, float duration,
              std::function<void()> done, TweenOptions options);

  // A deque: callbacks that start tweens must not move the one being run.
  std::deque<Tween> tweens_;
  TweenId nextId_ = 1;
};

}  // namespace tv
