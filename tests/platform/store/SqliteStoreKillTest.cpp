// A process killed outright at a random moment loses no write that had returned, and leaves a
// store that opens cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <thread>

#include "platform/store/SetAside.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/TempDir.h"

namespace tv {
namespace {

TEST(SqliteStoreKill, NoAcknowledgedWriteIsLost) {
  TempDir dir;
  const std::filesystem::path file = dir / "store.sqlite";
  std::mt19937 random(std::random_device{}());
  constexpr int kTrials = 8;
  int written = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(acks[0]);
      auto store = SqliteStore::Open(file, nullptr);
      // Each value goes under its own key and the counter; the pipe hears of it once the
      // write returned.
      for (int i = store->GetInt("count") + 1;; ++i) {
        store->SetString("entry" + std::to_string(i),
                         std::string(static_cast<size_t>(i % 97), 'x'));
        store->SetInt("count", i);
        if (write(acks[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    close(acks[1]);
    // The kill comes at a random moment once writes are under way.
    int acknowledged = 0, i = 0;
    const bool writing = read(acks[0], &acknowledged, sizeof acknowledged) == sizeof acknowledged;
    std::this_thread::sleep_for(
        std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 100)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(acks[0], &i, sizeof i) == sizeof i) acknowledged = i;
    close(acks[0]);
    ASSERT_TRUE(writing);
    written = acknowledged;  // counts on across the trials

    std::vector<std::string> lines;
    auto store = SqliteStore::Open(file, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_FALSE(store->temporary());
    int count = store->GetInt("count");
    // The write after the last acknowledged one may have landed before the kill.
    EXPECT_GE(count, acknowledged);
    EXPECT_LE(count, acknowledged + 1);
    for (int k = 1; k <= acknowledged; ++k)
      ASSERT_EQ(store->GetString("entry" + std::to_string(k)),
                std::string(static_cast<size_t>(k % 97), 'x'))
          << k;
  }
  EXPECT_TRUE(SetAsideCopies(file).empty());
  EXPECT_GE(written, kTrials);
}

}  // namespace
}  // namespace tv
