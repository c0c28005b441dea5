/*
 * Checks that a task is refused without a poster or when it is empty, and that posting only queues
 * it; each test puts the previous process-wide poster back.
 */
#include "foundation/runtime/WindowThread.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(WindowThread, WithoutAPosterNothingIsQueued) {
  const WindowThreadPoster previous = SetWindowThreadPoster({});
  bool ran = false;
  EXPECT_FALSE(PostToWindowThread([&ran] { ran = true; }));
  EXPECT_FALSE(ran);
  SetWindowThreadPoster(previous);
}

TEST(WindowThread, ThePosterQueuesTheTask) {
  std::vector<WindowThreadTask> queue;
  const WindowThreadPoster previous =
      SetWindowThreadPoster([&queue](WindowThreadTask task) { queue.push_back(std::move(task)); });
  int runs = 0;
  EXPECT_TRUE(PostToWindowThread([&runs] { ++runs; }));
  EXPECT_FALSE(PostToWindowThread({}));
  ASSERT_EQ(queue.size(), 1u);
  EXPECT_EQ(runs, 0);
  queue[0]();
  EXPECT_EQ(runs, 1);
  // The test's poster refers to the local queue, so it must be replaced before the test returns.
  SetWindowThreadPoster(previous);
}

}  // namespace
