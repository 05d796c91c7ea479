/*
 * Workers append closures to one vector under the mutex and Drain takes the whole batch, while a
 * count of announced results lets WaitForExpected block until it is zero.
 */
#include "platform/task/MainThreadQueue.h"

namespace tv {

void MainThreadQueue::Expect() {
  std::lock_guard lock(mutex_);
  ++expected_;
}

void MainThreadQueue::Post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    results_.push_back(std::move(task));
    // An unannounced Post leaves the count at zero instead of making it negative.
    if (expected_ > 0) --expected_;
  }
  posted_.notify_all();
}

bool MainThreadQueue::WaitForExpected(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return posted_.wait_for(lock, timeout, [this] { return expected_ == 0; });
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    // Swapping lets the closures run without the lock, so one of them may Post again without
    // deadlock.
    ready.swap(results_);
  }
  for (auto& result : ready) result();
}

}  // namespace tv
