#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace tv {

// The one way background work hands its results to the game: workers post closures here and
// the engine runs them on the main thread at the start of every frame, in posting order.
class MainThreadQueue {
 public:
  // Main thread: one more result is on its way. Each Post completes one Expect, so a run that
  // must be reproducible (scenarios, tests) can wait for every announced result.
  void Expect();
  // Any thread.
  void Post(std::function<void()> task);
  // Main thread: waits until every announced result has been posted, at most `timeout`.
  // Returns false on a timeout.
  bool WaitForExpected(std::chrono::milliseconds timeout);
  // Main thread: runs what has been posted so far; results posted meanwhile wait for the next
  // drain.
  void Drain();

 private:
  std::mutex mutex_;
  std::condition_variable posted_;
  std::vector<std::function<void()>> results_;
  int expected_ = 0;
};

}  // namespace tv
