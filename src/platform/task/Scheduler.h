#pragma once

#include <functional>
#include <list>
#include <memory>
#include <string>

#include "platform/core/Object.h"
#include "platform/task/Co.h"

namespace tv {

class Behaviour;
struct Clock;

// Identifies one started sequence, for StopCoroutine.
using CoId = uint64_t;

// Owns every timed sequence and delayed call of the running game. Each belongs to a behaviour
// and ends with it; game-time entries stop while the time scale is 0, real-time ones do not.
class Scheduler {
 public:
  explicit Scheduler(const Clock& clock) : clock_(clock) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the sequence at once up to its first wait, then keeps it until it ends.
  CoId Start(Behaviour& owner, Co co);
  void Stop(CoId id);
  void StopAll(const Behaviour& owner);
  bool IsRunning(CoId id) const;

  // Calls fn once after `seconds` of game time (or real time).
  void Invoke(Behaviour& owner, std::function<void()> fn, double seconds, std::string key,
              bool realtime = false);
  void CancelInvoke(const Behaviour& owner);
  void CancelInvoke(const Behaviour& owner, const std::string& key);
  bool IsInvoking(const Behaviour& owner, const std::string& key) const;

  // Resumes every sequence and fires every delayed call that is due. Entries added while this
  // runs wait for the next frame.
  void Tick();

  size_t runningCount() const { return sequences_.size(); }

 private:
  struct Sequence {
    CoId id;
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    Co co;
    std::unique_ptr<CoRoot> root;
    bool running = false;
    bool stopRequested = false;
  };
  struct Delayed {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey;
    std::function<void()> fn;
    double due;
    bool realtime;
    std::string key;
    bool cancelled = false;
  };

  bool Due(const WakeCondition& w) const;
  void Resume(Sequence& s);
  void Sweep();

  const Clock& clock_;
  std::list<Sequence> sequences_;
  std::list<Delayed> delayed_;
  CoId nextId_ = 1;
  int ticking_ = 0;
};

}  // namespace tv
