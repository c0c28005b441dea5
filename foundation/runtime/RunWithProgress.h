#pragma once
// Running a long job on a worker thread while the window thread shows its
// progress.
//
// The job and the window thread talk only through a process-wide job state: a
// cancel flag the job polls, a progress fraction, a pending progress message
// and a running flag.  Jobs run one at a time on one worker thread that lives as
// long as the process (so that its per-thread state, such as its random
// generator, carries over from job to job).  A job started while another runs
// runs inline on the calling thread.
//
// The protocol:
// - the job polls IsCancelRequested every few steps and stops soon after it
//   turns true;
// - the job reports with SetProgressFraction (0 to 1) and SetProgressMessage and
//   never touches the progress display;
// - the job stores its result where the caller reads it after RunWithProgress
//   returns; an exception that leaves the job reaches the caller of
//   RunWithProgress;
// - after RunWithProgress returns the caller reads IsCancelRequested to learn
//   whether the job was cancelled and clears it with SetCancelRequested(false).
#include "foundation/runtime/OoTaskProgress.h"

#include <concepts>
#include <functional>
#include <string>
#include <utility>

// ---------------------------------------------------------------- job state

// The cancel flag: the user asked the running job to stop.
bool IsCancelRequested();
// Stores the cancel flag; answers its previous value.
bool SetCancelRequested(bool requested);

// How far the running job is, 0 to 1.
void SetProgressFraction(double fraction);
double GetProgressFraction();

// A text for the display; a later message replaces one not yet shown.
void SetProgressMessage(std::string message);
// Takes the pending message out (empty when none is pending).
std::string TakeProgressMessage();

// The running flag: a job runs under RunWithProgress, or under code that runs a
// task of its own and wants nested RunWithProgress calls to run inline.
// Answers the previous value.
bool SetJobRunning(bool running);
bool IsJobRunning();

// The running flag set for the length of a task of one's own, and put back
// as it was however the task ends.
class JobRunningScope {
 public:
  JobRunningScope() : m_wasRunning(SetJobRunning(true)) {}
  ~JobRunningScope() { SetJobRunning(m_wasRunning); }
  JobRunningScope(const JobRunningScope&) = delete;
  JobRunningScope& operator=(const JobRunningScope&) = delete;

 private:
  bool m_wasRunning;
};

// ------------------------------------------------------------------ runner

// A job receives true when it runs on the worker thread, false when inline.
using ProgressJob = std::function<void(bool onWorker)>;

// Runs the job with a progress display titled with the caption (a cancel button
// when cancelEnabled, no bar when hideBar) and returns when it has ended
// (inline, without a display, under SetJobsRunInline below).
// While another job runs, runs this one at once on the calling thread with
// false, without a display of its own.  An exception thrown by the job is
// passed on to the caller, after the display has been taken down.
void RunWithProgress(std::string caption, bool cancelEnabled, bool hideBar, ProgressJob job);

// The same for a job that does not care where it runs.
template <typename Job>
requires std::invocable<Job&> &&
    (!std::invocable<Job&, bool>)void RunWithProgress(std::string caption, bool cancelEnabled, bool hideBar, Job job) {
  RunWithProgress(std::move(caption), cancelEnabled, hideBar,
                  ProgressJob([job = std::move(job)](bool) mutable { job(); }));
}

// A function the worker thread runs once, when it starts and before its first
// job; the program seeds the worker's random generator there, so that jobs
// draw from one generator seeded once (never per job). Set it before the first
// job; the worker reads it when it starts. An exception from it is dropped.
void SetWorkerStartHook(std::function<void()> hook);

// Jobs in a process without windows: set, a job runs on the thread that starts
// it instead of being handed to the worker (the caller only waits for it), as
// long as the console shows no progress (the log below the progress level).
// Such jobs still run one at a time, the worker's start hook before the first,
// and each through the inline runner when one is set.
void SetJobsRunInline(bool runInline);

// Runs an inline job (given as the function to call) with the worker's
// per-thread state in place of the calling thread's; the program swaps in the
// worker's random generator, so that the jobs draw what they draw on the
// worker. An exception from the job passes through it.
using InlineJobRunner = std::function<void(const std::function<void()>& job)>;
void SetInlineJobRunner(InlineJobRunner runner);

// ------------------------------------------------------- cancellable task

// A progress object without a display, for a task whose cancel button lives in
// the caller's own dialog.  Its cancel request may be made on one thread and
// read on another: both go through one process-wide lock.
class CancellableTask : public OoTaskProgress {
 public:
  explicit CancellableTask(bool cancelEnabled) : OoTaskProgress(cancelEnabled) {}
  ~CancellableTask() override;

  // True unless cancelled; the value is not stored.
  bool SetValue(double value) override;
  void RequestCancel() override;
  bool IsCancelled() const override;
};
