#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "package/work_pool.h"

// Every index is worked on exactly once, whatever the number of threads (0 and 1: in order, on
// the caller); the caller alone hears of progress, which only grows and ends at the count.
TEST(RunOnWorkers, EachIndexOnceProgressOnTheCaller) {
  struct {
    size_t count;
    unsigned jobs;
  } cases[] = {{0, 4}, {1, 8}, {5, 0}, {5, 1}, {7, 2}, {100, 3}, {3, 16}, {1000, 8}};
  std::thread::id caller = std::this_thread::get_id();
  for (const auto& row : cases) {
    std::vector<std::atomic<int>> calls(row.count);
    std::vector<size_t> order;
    std::vector<size_t> reported;
    bool onCaller = true;
    RunOnWorkers(
        row.count, row.jobs,
        [&](size_t i) {
          ++calls[i];
          if (row.jobs <= 1) order.push_back(i);
        },
        [&](size_t done) {
          onCaller = onCaller && std::this_thread::get_id() == caller;
          reported.push_back(done);
        });
    for (size_t i = 0; i < row.count; ++i)
      EXPECT_EQ(calls[i].load(), 1) << row.count << " on " << row.jobs << ": " << i;
    EXPECT_TRUE(onCaller) << row.count << " on " << row.jobs;
    for (size_t i = 1; i < reported.size(); ++i) EXPECT_GT(reported[i], reported[i - 1]);
    if (row.count == 0) {
      EXPECT_TRUE(reported.empty());
    } else {
      ASSERT_FALSE(reported.empty()) << row.count << " on " << row.jobs;
      EXPECT_EQ(reported.back(), row.count);
    }
    if (row.jobs <= 1) {
      std::vector<size_t> expected(row.count);
      for (size_t i = 0; i < row.count; ++i) expected[i] = i;
      EXPECT_EQ(order, expected);
      EXPECT_EQ(reported.size(), row.count);  // one report per item, as a serial loop gives
    }
  }
}

// The work really is shared: two calls that each wait for the other both see it arrive only
// when two threads run them at once (a serial run gives up waiting after a few seconds).
TEST(RunOnWorkers, RunsTheWorkAtOnce) {
  std::atomic<int> arrived{0}, sawBoth{0};
  RunOnWorkers(
      2, 2,
      [&](size_t) {
        ++arrived;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (arrived.load() < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        if (arrived.load() == 2) ++sawBoth;
      },
      nullptr);
  EXPECT_EQ(sawBoth.load(), 2);
}
