#include "foundation/RunWithProgress.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

// ---------------------------------------------------------------- job state

namespace {
std::atomic<int> g_cancelFlag{0};
std::atomic<std::uint64_t> g_fractionBits{std::bit_cast<std::uint64_t>(0.0)};
std::atomic<int> g_runningFlag{0};

std::mutex& MessageMutex() {
  static std::mutex mutex;
  return mutex;
}
std::string& PendingMessage() {
  static std::string message;
  return message;
}
}  // namespace

bool IsCancelRequested() { return g_cancelFlag.load() != 0; }

bool SetCancelRequested(bool requested) { return g_cancelFlag.exchange(requested ? 1 : 0) != 0; }

void SetProgressFraction(double fraction) {
  g_fractionBits.exchange(std::bit_cast<std::uint64_t>(fraction));
}

double GetProgressFraction() { return std::bit_cast<double>(g_fractionBits.load()); }

void SetProgressMessage(std::string message) {
  std::lock_guard lock(MessageMutex());
  PendingMessage() = std::move(message);
}

std::string TakeProgressMessage() {
  std::lock_guard lock(MessageMutex());
  return std::exchange(PendingMessage(), std::string());
}

bool SetJobRunning(bool running) { return g_runningFlag.exchange(running ? 1 : 0) != 0; }

bool IsJobRunning() { return g_runningFlag.load() != 0; }

// ------------------------------------------------------------ worker thread

namespace {
// The one thread that runs jobs, made at first use.  Jobs queue up and run in
// the order they were handed in.
class JobWorker {
 public:
  JobWorker() : thread_([this] { Run(); }) {}

  ~JobWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    // The process may end from inside a job (exit called by the job itself):
    // the thread cannot wait for itself then.
    if (std::this_thread::get_id() == thread_.get_id())
      thread_.detach();
    else
      thread_.join();
  }

  std::future<void> Submit(std::packaged_task<void()> task) {
    std::future<void> result = task.get_future();
    {
      std::lock_guard lock(mutex_);
      tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
  }

 private:
  void Run() {
    for (;;) {
      std::packaged_task<void()> task;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;
        task = std::move(tasks_.front());
        tasks_.pop_front();
      }
      task();  // an exception from the job is stored in the task's future
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> tasks_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

JobWorker& Worker() {
  static JobWorker worker;
  return worker;
}

// How long one pass of the waiting loop waits for the job before it looks at
// the job state again.  Well under the display's refresh interval.
constexpr std::chrono::milliseconds kPassWait{5};
}  // namespace

// ------------------------------------------------------------------ runner

void RunWithProgress(std::string caption, bool cancelEnabled, bool hideBar, ProgressJob job) {
  if (IsJobRunning()) {
    job(false);
    return;
  }

  SetCancelRequested(false);
  SetProgressFraction(0.0);
  SetJobRunning(true);

  std::future<void> result;
  try {
    result = Worker().Submit(std::packaged_task<void()>([job = std::move(job)] { job(true); }));
  } catch (...) {
    SetJobRunning(false);
    throw;
  }

  std::optional<OoTaskProgressUI> progress;
  try {
    progress.emplace(0.0, 1.0, cancelEnabled);
    progress->HideBar(hideBar);
    progress->SetText(caption);

    while (result.wait_for(kPassWait) != std::future_status::ready) {
      progress->Refresh();
      const double fraction = GetProgressFraction();
      if (fraction != progress->GetValue()) progress->SetValue(fraction);

      std::lock_guard lock(MessageMutex());
      if (!PendingMessage().empty()) {
        progress->SetText(PendingMessage());
        PendingMessage().clear();
      }
      if (progress->IsCancelled() && !IsCancelRequested()) SetCancelRequested(true);
    }
  } catch (...) {
    // The display failed: let the job end before the failure goes on.
    result.wait();
    SetJobRunning(false);
    progress.reset();
    throw;
  }

  SetJobRunning(false);
  progress.reset();
  result.get();  // passes on an exception that left the job
}

// ------------------------------------------------------- cancellable task

namespace {
std::mutex& CancelLock() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

CancellableTask::~CancellableTask() = default;

bool CancellableTask::SetValue(double) { return !IsCancelled(); }

void CancellableTask::RequestCancel() {
  std::lock_guard lock(CancelLock());
  cancelRequested_ = true;
}

bool CancellableTask::IsCancelled() const {
  std::lock_guard lock(CancelLock());
  return cancelRequested_;
}
