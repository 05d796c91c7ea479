/*
 * Each tween is a closure that takes eased progress, plus timing and an optional owner. Move,
 * MoveLocal, Scale and Value only build that closure and pass it to Add; Tick does the timing,
 * easing and completion for them all. Killed and finished tweens are flagged and stay in the deque
 * until the end of Tick, so callbacks can kill or add tweens during the walk.
 */
#include "platform/tween/Tweener.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/core/GameObject.h"

namespace tv {

namespace {
// Each curve maps 0 to 0 and 1 to 1. At t = 0.5 OutQuad gives 0.75, and both halves of InOutQuad
// meet at 0.5. OutBack overshoots before settling, with about 1.09 at 0.5, so results above 1 must
// reach the interpolation unclamped.
float Eased(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::OutBack: {
      constexpr float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

// Weighted rather than a + (b - a) * t, which can miss b by a rounding step at t = 1.
float LerpUnclamped(float a, float b, float t) {
  return a * (1 - t) + b * t;
}

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
  return {LerpUnclamped(a.x, b.x, t), LerpUnclamped(a.y, b.y, t), LerpUnclamped(a.z, b.z, t)};
}
}  // namespace

TweenId Tweener::Add(GameObject* owner, std::function<void(float)> apply, float duration,
                     std::function<void()> done, TweenOptions options) {
  TweenId id = nextId_++;
  // The separate hasOwner flag tells a tween that never had an owner, which runs on, from one
  // whose owner has since been destroyed, which must end.
  tweens_.push_back({id, Ref<GameObject>(owner), owner != nullptr, owner, std::move(apply),
                     std::move(done), std::max(0.0f, duration), 0, options});
  return id;
}

TweenId Tweener::Move(Transform& target, Vector3 to, float duration, std::function<void()> done,
                      TweenOptions options) {
  Transform* t = &target;
  // The start is taken when the tween begins moving, so a delayed tween starts from wherever the
  // object is by then.
  auto from = std::make_shared<std::optional<Vector3>>();
  return Add(
      &target.gameObject(),
      [t, to, from](float k) {
        // The raw transform pointer relies on Tick checking the owner before it calls apply.
        if (!*from) *from = t->position();
        t->SetPosition(LerpUnclamped(**from, to, k));
      },
      duration, std::move(done), options);
}

TweenId Tweener::MoveLocal(Transform& target, Vector3 to, float duration,
                           std::function<void()> done, TweenOptions options) {
  Transform* t = &target;
  auto from = std::make_shared<std::optional<Vector3>>();
  return Add(
      &target.gameObject(),
      [t, to, from](float k) {
        if (!*from) *from = t->localPosition;
        t->localPosition = LerpUnclamped(**from, to, k);
      },
      duration, std::move(done), options);
}

TweenId Tweener::Scale(Transform& target, Vector3 to, float duration, std::function<void()> done,
                       TweenOptions options) {
  Transform* t = &target;
  auto from = std::make_shared<std::optional<Vector3>>();
  return Add(
      &target.gameObject(),
      [t, to, from](float k) {
        if (!*from) *from = t->localScale;
        t->localScale = LerpUnclamped(**from, to, k);
      },
      duration, std::move(done), options);
}

TweenId Tweener::Value(float from, float to, float duration, std::function<void(float)> set,
                       std::function<void()> done, GameObject* owner, TweenOptions options) {
  return Add(
      owner, [from, to, set = std::move(set)](float k) { set(LerpUnclamped(from, to, k)); },
      duration, std::move(done), options);
}

// The value stays where the last frame left it and the completion callback is not called.
void Tweener::Kill(TweenId id) {
  for (auto& t : tweens_)
    if (t.id == id) t.killed = true;
}

void Tweener::KillAll(const GameObject& owner) {
  for (auto& t : tweens_)
    if (t.ownerKey == &owner) t.killed = true;
}

bool Tweener::IsRunning(TweenId id) const {
  for (const auto& t : tweens_)
    if (t.id == id) return !t.killed;
  return false;
}

void Tweener::Tick(double gameDelta, double realDelta) {
  // Callbacks may start new tweens; those begin next frame.
  size_t count = tweens_.size();
  // Indexing is used because adding to a deque invalidates its iterators, though references such
  // as t below stay good.
  for (size_t i = 0; i < count; ++i) {
    if (tweens_[i].killed) continue;
    if (tweens_[i].hasOwner && !tweens_[i].owner) {
      tweens_[i].killed = true;
      continue;
    }
    Tween& t = tweens_[i];
    t.elapsed += static_cast<float>(t.options.realtime ? realDelta : gameDelta);
    // With a delay of 0.5 s and a duration of 2 s, an elapsed time of 1.5 s gives active 1 and
    // progress 0.5.
    float active = t.elapsed - t.options.delay;
    if (active < 0) continue;
    // A duration of 0 finishes at the first active frame, which also keeps the division below away
    // from zero.
    bool finished = active >= t.duration - 1e-6f;
    float progress = finished ? 1.0f : active / t.duration;
    // The last call passes exactly 1 rather than the curve's result, so rounding in the easing
    // can't shift the end value.
    t.apply(finished ? 1.0f : Eased(t.options.ease, progress));
    if (!finished) continue;
    // Flagged before done runs, so IsRunning is already false for this tween inside its own
    // callback.
    t.killed = true;
    auto done = std::move(t.done);
    if (done) done();
  }
  std::erase_if(tweens_, [](const Tween& t) { return t.killed; });
}

}  // namespace tv
