/*
 * Checks how results travel from a worker thread to the main thread. Post only stores a callback,
 * Drain runs the stored ones on the calling thread, and Expect announces a result for
 * WaitForExpected to wait on.
 */
#include "platform/task/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/task/Worker.h"

namespace tv {
namespace {

TEST(MainThreadQueue, WorkerResultsRunOnDrainInPostingOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  std::thread::id mainThread = std::this_thread::get_id();
  {
    Worker worker;
    for (int i = 0; i < 3; ++i) {
      // Announced before the job is handed over, so the wait below cannot find nothing outstanding
      // while the worker has yet to post.
      queue.Expect();
      worker.Run([&queue, &ran, mainThread, i] {
        queue.Post([&ran, mainThread, i] {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          ran.push_back(i);
        });
      });
    }
    ASSERT_TRUE(queue.WaitForExpected(std::chrono::seconds(10)));
  }
  EXPECT_TRUE(ran.empty()) << "nothing runs before the drain";
  queue.Drain();
  EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(MainThreadQueue, AResultPostedWhileDrainingWaitsForTheNextDrain) {
  MainThreadQueue queue;
  int second = 0;
  queue.Post([&] { queue.Post([&] { ++second; }); });
  queue.Drain();
  EXPECT_EQ(second, 0);
  queue.Drain();
  EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, WaitingGivesUpOnAResultThatNeverComes) {
  MainThreadQueue queue;
  // With nothing expected, even a zero timeout succeeds; a single unmet Expect makes the wait
  // report false.
  EXPECT_TRUE(queue.WaitForExpected(std::chrono::milliseconds(0)));
  queue.Expect();
  EXPECT_FALSE(queue.WaitForExpected(std::chrono::milliseconds(10)));
}

}  // namespace
}  // namespace tv
