#include "foundation/runtime/RunWithProgress.h"

#include "foundation/io/LogFile.h"

#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <utility>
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

void SetProgressFraction(double fraction) { g_fractionBits.exchange(std::bit_cast<std::uint64_t>(fraction)); }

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
std::mutex& StartHookMutex() {
  static std::mutex mutex;
  return mutex;
}
std::function<void()>& StartHookSlot() {
  static std::function<void()> hook;
  return hook;
}
std::function<void()> WorkerStartHook() {
  std::lock_guard lock(StartHookMutex());
  return StartHookSlot();
}

// Where the worker leaves the outcome of one job for the thread that waits.
struct JobTicket {
  bool done = false;
  std::exception_ptr failure;  // what left the job, if anything
};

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

  // Queues the job.  The ticket must live until the job has ended.
  void Submit(ProgressJob job, JobTicket& ticket) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back({std::move(job), &ticket});
    }
    wake_.notify_one();
  }

  // Waits at most `wait` for the ticket's job to end; true when it has.
  bool WaitFor(const JobTicket& ticket, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, wait, [&ticket] { return ticket.done; });
  }

  void Wait(const JobTicket& ticket) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&ticket] { return ticket.done; });
  }

 private:
  struct Entry {
    ProgressJob job;
    JobTicket* ticket = nullptr;
  };

  void Run() {
    if (std::function<void()> hook = WorkerStartHook()) {
      try {
        hook();
      } catch (...) {
      }
    }
    for (;;) {
      Entry entry;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        entry = std::move(queue_.front());
        queue_.pop_front();
      }
      std::exception_ptr failure;
      try {
        entry.job(true);
      } catch (...) {
        failure = std::current_exception();
      }
      // What the job holds goes before its caller resumes; the ticket is not
      // touched once it is marked done.
      entry.job = nullptr;
      {
        std::lock_guard lock(mutex_);
        entry.ticket->failure = std::move(failure);
        entry.ticket->done = true;
      }
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;      // a job was queued, or the worker stops
  std::condition_variable finished_;  // a job ended
  std::deque<Entry> queue_;
  bool stopping_ = false;
  std::thread thread_;  // last: starts once the rest is ready
};

JobWorker& Worker() {
  static JobWorker worker;
  return worker;
}

// ------------------------------------------------------------ inline jobs

std::atomic<bool> g_runInline{false};

std::mutex& InlineJobMutex() {
  static std::mutex mutex;
  return mutex;
}
InlineJobRunner& InlineRunnerSlot() {
  static InlineJobRunner runner;
  return runner;
}
bool g_inlineStarted = false;  // under InlineJobMutex

bool RunsInline() {
  if (!g_runInline.load()) return false;
  return GetLogLevel() < kConsoleProgressLogLevel;
}

// The running flag cleared however the job ends.
struct RunningFlagScope {
  RunningFlagScope() { SetJobRunning(true); }
  ~RunningFlagScope() { SetJobRunning(false); }
  RunningFlagScope(const RunningFlagScope&) = delete;
  RunningFlagScope& operator=(const RunningFlagScope&) = delete;
};

// The job on the calling thread, as the worker would run it.
void RunInline(ProgressJob& job) {
  std::lock_guard lock(InlineJobMutex());
  SetCancelRequested(false);
  SetProgressFraction(0.0);
  RunningFlagScope running;
  const std::function<void()> run = [&job] {
    if (!std::exchange(g_inlineStarted, true)) {
      if (std::function<void()> hook = WorkerStartHook()) {
        try {
          hook();
        } catch (...) {
        }
      }
    }
    job(false);
  };
  if (const InlineJobRunner& runner = InlineRunnerSlot())
    runner(run);
  else
    run();
}

// How long one pass of the waiting loop waits for the job before it looks at
// the job state again.  Well under the display's refresh interval.
constexpr std::chrono::milliseconds kPassWait{5};
}  // namespace

void SetWorkerStartHook(std::function<void()> hook) {
  std::lock_guard lock(StartHookMutex());
  StartHookSlot() = std::move(hook);
}

void SetJobsRunInline(bool runInline) { g_runInline.store(runInline); }

void SetInlineJobRunner(InlineJobRunner runner) {
  std::lock_guard lock(InlineJobMutex());
  InlineRunnerSlot() = std::move(runner);
}

// ------------------------------------------------------------------ runner

void RunWithProgress(std::string caption, bool cancelEnabled, bool hideBar, ProgressJob job) {
  if (IsJobRunning()) {
    job(false);
    return;
  }
  if (RunsInline()) {
    RunInline(job);
    return;
  }

  SetCancelRequested(false);
  SetProgressFraction(0.0);
  SetJobRunning(true);

  JobWorker* worker = nullptr;
  JobTicket ticket;
  try {
    worker = &Worker();
    worker->Submit(std::move(job), ticket);
  } catch (...) {  // no thread, or no room to queue the job
    SetJobRunning(false);
    throw;
  }

  std::optional<OoTaskProgressUI> progress;
  try {
    progress.emplace(0.0, 1.0, cancelEnabled);
    progress->HideBar(hideBar);
    progress->SetText(caption);

    while (!worker->WaitFor(ticket, kPassWait)) {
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
    worker->Wait(ticket);
    SetJobRunning(false);
    progress.reset();
    throw;
  }

  SetJobRunning(false);
  progress.reset();
  if (ticket.failure) std::rethrow_exception(ticket.failure);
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
