#include "foundation/runtime/ThreadPool.h"

#include "foundation/runtime/BlasAllocatorLock.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Lowers the calling thread's priority; a refusal is ignored.
void LowerCallingThreadPriority() {
  const auto thread = static_cast<id_t>(syscall(SYS_gettid));
  errno = 0;
  const int current = getpriority(PRIO_PROCESS, thread);
  if (errno != 0 || current >= ThreadPool::kWorkerNiceValue) return;
  setpriority(PRIO_PROCESS, thread, ThreadPool::kWorkerNiceValue);
}

}  // namespace

ThreadPool::ThreadPool(int workerCount) {
  // Jobs call BLAS and LAPACK from several threads at once.
  static const bool blasLocked [[maybe_unused]] = BlasAllocatorIsLocked();
  const int count = std::max(workerCount, 1);
  m_workers.reserve(static_cast<std::size_t>(count));
  try {
    for (int i = 0; i < count; ++i) m_workers.emplace_back([this] { WorkerLoop(); });
  } catch (...) {
    // The workers already started end before the error leaves.
    {
      std::lock_guard lock(m_mutex);
      m_stop = true;
    }
    m_wakeUp.notify_all();
    for (std::thread& worker : m_workers) worker.join();
    throw;
  }
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(m_mutex);
    m_stop = true;
  }
  m_wakeUp.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

void ThreadPool::WorkerLoop() {
  LowerCallingThreadPriority();
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(m_mutex);
      m_wakeUp.wait(lock, [this] { return m_stop || !m_tasks.empty(); });
      if (m_stop && m_tasks.empty()) return;
      task = std::move(m_tasks.front());
      m_tasks.pop_front();
    }
    task();
    task = nullptr;
    // The count drops under the lock, so that a waiter that has just found
    // jobs pending is asleep before it is told.
    std::lock_guard lock(m_mutex);
    if (--m_pending == 0) m_idle.notify_all();
  }
}

bool ThreadPool::WaitUntilIdle(std::chrono::milliseconds most) {
  std::unique_lock lock(m_mutex);
  return m_idle.wait_for(lock, most, [this] { return m_pending.load() == 0; });
}
