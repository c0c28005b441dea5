// Thread pool: results and exceptions through the futures, first-in first-out
// order on one worker, the pending count, the lowered worker priority, and a
// destruction that refuses new jobs but runs every queued one, and the wait
// for the last job.
#include "foundation/runtime/ThreadPool.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

int NiceOfCallingThread() { return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid))); }

}  // namespace

TEST(ThreadPool, ResultsAndExceptionsTravelThroughTheFutures) {
  ThreadPool pool(3);
  EXPECT_EQ(pool.GetWorkerCount(), 3);
  std::vector<std::future<int>> squares;
  for (int i = 0; i < 20; ++i) squares.push_back(pool.Enqueue([i] { return i * i; }));
  auto failing = pool.Enqueue([]() -> int { throw std::logic_error("job failed"); });
  for (int i = 0; i < 20; ++i) EXPECT_EQ(squares[static_cast<std::size_t>(i)].get(), i * i);
  EXPECT_THROW(failing.get(), std::logic_error);
  // The worker that ran the failing job goes on.
  EXPECT_EQ(pool.Enqueue([] { return 7; }).get(), 7);
  // A job counts as pending until its worker has let it go, a moment after
  // its future is ready.
  while (pool.GetPending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(ThreadPool, OneWorkerRunsJobsInQueueOrderAndCountsThemPending) {
  std::vector<int> order;
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  {
    ThreadPool pool(0);  // at least one worker
    EXPECT_EQ(pool.GetWorkerCount(), 1);
    pool.Enqueue([gate] { gate.wait(); });
    for (int i = 0; i < 5; ++i) pool.Enqueue([&order, i] { order.push_back(i); });
    // The first job holds the only worker: all six count as pending.
    EXPECT_EQ(pool.GetPending(), 6);
    release.set_value();
    while (pool.GetPending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ThreadPool, WorkersRunAtALowerPriority) {
  ThreadPool pool(2);
  const int nice = pool.Enqueue(NiceOfCallingThread).get();
  EXPECT_GE(nice, std::max(NiceOfCallingThread(), ThreadPool::kWorkerNiceValue));
}

TEST(ThreadPool, DestructionRefusesNewJobsAndRunsTheQueuedOnes) {
  std::atomic<int> ran{0};
  std::atomic<int> queued{0};
  std::string refusal;
  std::atomic<bool> started{false};
  {
    ThreadPool pool(1);
    // The only worker keeps queueing jobs behind itself until the pool
    // refuses one; those jobs can only run after it has returned.
    pool.Enqueue([&] {
      started = true;
      for (;;) {
        try {
          pool.Enqueue([&] { ++ran; });
          ++queued;
        } catch (const std::runtime_error& e) {
          refusal = e.what();
          return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    while (!started || queued < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(refusal, "enqueue on stopped ThreadPool");
  EXPECT_GE(queued.load(), 3);
  EXPECT_EQ(ran.load(), queued.load());
}

TEST(ThreadPool, AWaitForIdleEndsWithTheLastJobOrAtItsTime) {
  ThreadPool pool(2);
  // Nothing pending: idle at once.
  EXPECT_TRUE(pool.WaitUntilIdle(std::chrono::milliseconds(0)));
  std::promise<void> release;
  std::shared_future<void> gate = release.get_future().share();
  pool.Enqueue([gate] { gate.wait(); });
  pool.Enqueue([] {});
  // A job held at its gate keeps the pool busy past the wait's time.
  EXPECT_FALSE(pool.WaitUntilIdle(std::chrono::milliseconds(20)));
  EXPECT_GE(pool.GetPending(), 1);
  // Released, the last job ends the wait long before its ten minutes.
  std::thread releaser([&release] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release.set_value();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(pool.WaitUntilIdle(std::chrono::minutes(10)));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(5));
  EXPECT_EQ(pool.GetPending(), 0);
  releaser.join();
}
