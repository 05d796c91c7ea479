#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tv {

// How platform services hand their results to the game: any thread posts, the engine runs what
// was posted on the main thread once a frame, so game code never sees another thread.
class MainThreadQueue {
 public:
  void Post(std::function<void()> task);
  // Runs, in posting order, everything posted before the call; tasks posted meanwhile wait for
  // the next drain.
  void Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> tasks_;
};

}  // namespace tv
