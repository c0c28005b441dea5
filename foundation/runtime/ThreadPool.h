#pragma once
// ThreadPool: a fixed set of worker threads that run queued jobs first in,
// first out. The optimal-design search runs its trials on one, the fraction
// of design space its sampling tasks.
//
// A job is wrapped in a std::packaged_task; its future carries the job's
// result or the exception it threw, so a throwing job never stops a worker.
// The pending count (jobs queued or running and not yet finished) is atomic:
// the owner polls it without the lock while it keeps a progress display
// alive, and takes the futures once it has dropped to 0. WaitUntilIdle is
// that poll's pause: it returns as soon as the count drops to 0, so that an
// owner that polls every few milliseconds does not sleep past the last job.
//
// The workers run at a lower priority than the thread that made the pool, so
// that the user interface stays responsive. Destroying the pool runs every job
// still queued before the workers end.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

class ThreadPool {
 public:
  // The nice value the workers take (a worker already running at a lower
  // priority keeps its own).
  static constexpr int kWorkerNiceValue = 5;

  // Starts workerCount workers (at least one).
  explicit ThreadPool(int workerCount);
  // Stops taking jobs, lets the workers finish every queued job and joins
  // them.
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // Queues the job; std::runtime_error "enqueue on stopped ThreadPool" once
  // the pool is being destroyed.
  template <typename Job>
  std::future<std::invoke_result_t<std::decay_t<Job>&>> Enqueue(Job&& job);

  // Jobs queued or running and not yet finished.
  int GetPending() const { return m_pending.load(); }
  // Waits until no job is pending or at most the given time; whether none is
  // pending.
  bool WaitUntilIdle(std::chrono::milliseconds most);
  int GetWorkerCount() const { return static_cast<int>(m_workers.size()); }

 private:
  void WorkerLoop();

  std::vector<std::thread> m_workers;
  std::deque<std::function<void()>> m_tasks;
  std::mutex m_mutex;
  std::condition_variable m_wakeUp;
  // Told when the pending count drops to 0.
  std::condition_variable m_idle;
  bool m_stop = false;
  std::atomic<int> m_pending{0};
};

template <typename Job>
std::future<std::invoke_result_t<std::decay_t<Job>&>> ThreadPool::Enqueue(Job&& job) {
  using Result = std::invoke_result_t<std::decay_t<Job>&>;
  auto task = std::make_shared<std::packaged_task<Result()>>(std::forward<Job>(job));
  std::future<Result> future = task->get_future();
  {
    std::lock_guard lock(m_mutex);
    if (m_stop) throw std::runtime_error("enqueue on stopped ThreadPool");
    ++m_pending;
    m_tasks.emplace_back([task] { (*task)(); });
  }
  m_wakeUp.notify_one();
  return future;
}
