/*
 * Sequences and delayed calls sit in two lists that Tick walks, resuming or firing what is due. A
 * wait inside a coroutine writes its condition into the sequence's CoRoot, and Due later compares
 * that with the clock. Stopping and cancelling only flag an entry; Sweep erases flagged entries
 * when no walk is in progress, so callbacks can start, stop and cancel without breaking the
 * iteration.
 */
#include "platform/task/Scheduler.h"

#include "platform/app/Engine.h"
#include "platform/core/Behaviour.h"
#include "platform/time/Clock.h"

namespace tv {

namespace {
// Tolerance in seconds for rounding in the summed times: a wait until 1.0 ends at 0.9999995 rather
// than a frame later.
constexpr double kEpsilon = 1e-6;

detail::WaitAwaiter MakeWait(WakeCondition::Kind kind, double until) {
  // The current frame number goes in as sinceFrame, so even Wait(0) resumes in the next frame at
  // the earliest.
  return {{kind, until, Engine::Current().clock().frameCount}};
}
}  // namespace

detail::WaitAwaiter Wait(double seconds) {
  return MakeWait(WakeCondition::Kind::GameTime, Engine::Current().clock().time + seconds);
}

detail::WaitAwaiter WaitRealtime(double seconds) {
  return MakeWait(WakeCondition::Kind::RealTime,
                  Engine::Current().clock().realtimeSinceStartup + seconds);
}

detail::WaitAwaiter NextFrame() {
  return MakeWait(WakeCondition::Kind::Frame,
                  static_cast<double>(Engine::Current().clock().frameCount + 1));
}

Scheduler::~Scheduler() {
  // Frames are destroyed in start order; none of them is running now.
  sequences_.clear();
}

CoId Scheduler::Start(Behaviour& owner, Co co) {
  // Ids begin at 1, so 0 names no sequence.
  if (!co) return 0;
  auto& s = sequences_.emplace_back(Sequence{nextId_++, Ref<Behaviour>(&owner), &owner,
                                             std::move(co), std::make_unique<CoRoot>()});
  // The root must be linked before the first resume, because a wait reaches it through the
  // coroutine's promise.
  s.co.handle().promise().root = s.root.get();
  s.root->leaf = s.co.handle();
  // The id is copied because Sweep below may erase s, for instance when the sequence ended without
  // waiting.
  CoId id = s.id;
  Resume(s);
  if (ticking_ == 0) Sweep();
  return id;
}

// A sequence may stop itself, or have its owner stop it, while its own frame is executing. The
// running flag makes Stop and StopAll leave that frame alone, and it is destroyed here once
// control has come back. The outer frame takes the inner sequences it holds with it.
void Scheduler::Resume(Sequence& s) {
  s.running = true;
  s.root->wake = {};
  s.root->leaf.resume();
  s.running = false;
  if (s.stopRequested || s.root->done) {
    s.stopRequested = true;
    s.co = Co();
  }
}

void Scheduler::Stop(CoId id) {
  for (auto& s : sequences_) {
    if (s.id != id || s.stopRequested) continue;
    s.stopRequested = true;
    if (!s.running) s.co = Co();
  }
  if (ticking_ == 0) Sweep();
}

void Scheduler::StopAll(const Behaviour& owner) {
  for (auto& s : sequences_) {
    // ownerKey is compared as an address and not dereferenced, so it needs no live object behind
    // it.
    if (s.ownerKey != &owner || s.stopRequested) continue;
    s.stopRequested = true;
    if (!s.running) s.co = Co();
  }
  if (ticking_ == 0) Sweep();
}

bool Scheduler::IsRunning(CoId id) const {
  for (const auto& s : sequences_)
    if (s.id == id) return !s.stopRequested;
  return false;
}

void Scheduler::Invoke(Behaviour& owner, std::function<void()> fn, double seconds, std::string key,
                       bool realtime) {
  double now = realtime ? clock_.realtimeSinceStartup : clock_.time;
  delayed_.push_back(
      {Ref<Behaviour>(&owner), &owner, std::move(fn), now + seconds, realtime, std::move(key)});
}

void Scheduler::CancelInvoke(const Behaviour& owner) {
  // Entries are flagged rather than erased, since a delayed call may cancel others while Tick
  // holds an iterator into this list.
  for (auto& d : delayed_)
    if (d.ownerKey == &owner) d.cancelled = true;
}

void Scheduler::CancelInvoke(const Behaviour& owner, const std::string& key) {
  for (auto& d : delayed_)
    if (d.ownerKey == &owner && d.key == key) d.cancelled = true;
}

bool Scheduler::IsInvoking(const Behaviour& owner, const std::string& key) const {
  // An empty key asks about any pending call of this owner.
  for (const auto& d : delayed_)
    if (d.ownerKey == &owner && !d.cancelled && (key.empty() || d.key == key)) return true;
  return false;
}

bool Scheduler::Due(const WakeCondition& w) const {
  if (clock_.frameCount <= w.sinceFrame) return false;
  switch (w.kind) {
    case WakeCondition::Kind::GameTime:
      return clock_.time + kEpsilon >= w.until;
    case WakeCondition::Kind::RealTime:
      return clock_.realtimeSinceStartup + kEpsilon >= w.until;
    case WakeCondition::Kind::Frame:
      return static_cast<double>(clock_.frameCount) >= w.until;
    case WakeCondition::Kind::None:
      return true;
  }
  return true;
}

void Scheduler::Tick() {
  ++ticking_;
  // Only what existed when the stage began runs now; anything started meanwhile waits a frame.
  size_t count = sequences_.size();
  auto it = sequences_.begin();
  for (size_t i = 0; i < count; ++i, ++it) {
    Sequence& s = *it;
    if (s.stopRequested) continue;
    // When the owner is gone the coroutine is destroyed at its wait and the rest of its body does
    // not run.
    if (!s.owner) {
      s.stopRequested = true;
      s.co = Co();
      continue;
    }
    if (Due(s.root->wake)) Resume(s);
  }
  size_t delayedCount = delayed_.size();
  auto dt = delayed_.begin();
  for (size_t i = 0; i < delayedCount; ++i, ++dt) {
    Delayed& d = *dt;
    if (d.cancelled) continue;
    if (!d.owner) {
      d.cancelled = true;
      continue;
    }
    double now = d.realtime ? clock_.realtimeSinceStartup : clock_.time;
    if (now + kEpsilon < d.due) continue;
    // Flagged before the call, so inside fn this entry no longer counts for IsInvoking, and fn can
    // Invoke itself again under the same key as a new entry.
    d.cancelled = true;
    auto fn = std::move(d.fn);
    fn();
  }
  --ticking_;
  Sweep();
}

void Scheduler::Sweep() {
  // A sequence still running stays, because a Resume further up the stack goes on using it.
  sequences_.remove_if([](const Sequence& s) { return s.stopRequested && !s.running; });
  delayed_.remove_if([](const Delayed& d) { return d.cancelled; });
}

}  // namespace tv
