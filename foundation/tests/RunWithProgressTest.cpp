/*
 * Checks that RunWithProgress runs a job on the worker thread, shows a display only when the job
 * lasts long enough, and hands the job's exception back to the caller. Job and display talk
 * through shared state: a cancel flag, a fraction, a message slot and a running flag. If the
 * running flag is already set, or jobs are set to run inline, the job stays on the calling thread.
 * Time comes from a fake clock that the jobs move themselves, and the log records what the display
 * was told.
 */
#include "foundation/runtime/RunWithProgress.h"

#include "foundation/io/LogFile.h"

#include "foundation/runtime/CancelException.h"
#include "foundation/tests/ProgressTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <stdexcept>
#include <thread>

using namespace progress_test;

using RunWithProgressTest = ProgressTest;

// ------------------------------------------------------------- job state

TEST_F(RunWithProgressTest, TheJobStateKeepsWhatWasStored) {
  // The setters for the flags answer the previous value, so the first call gives false and the one
  // that clears it gives true.
  EXPECT_FALSE(SetCancelRequested(true));
  EXPECT_TRUE(IsCancelRequested());
  EXPECT_TRUE(SetCancelRequested(false));
  EXPECT_FALSE(IsCancelRequested());

  // The fraction must come back exactly, without rounding: 0.1 + 0.2 is not the same double as
  // 0.3. The comparison cannot tell -0.0 from 0.0.
  for (double f : {0.0, 0.3, 1.0, -0.0, 0.1 + 0.2}) {
    SetProgressFraction(f);
    EXPECT_EQ(GetProgressFraction(), f);
  }

  SetProgressMessage("Calculating ANOVA");
  SetProgressMessage("Calculating diagnostics");
  // There is one slot, not a queue: the second message replaced the first, and taking it leaves
  // the slot empty.
  EXPECT_EQ(TakeProgressMessage(), "Calculating diagnostics");
  EXPECT_EQ(TakeProgressMessage(), "");

  EXPECT_FALSE(SetJobRunning(true));
  EXPECT_TRUE(IsJobRunning());
  EXPECT_TRUE(SetJobRunning(false));
}

// ------------------------------------------------------------ the runner

TEST_F(RunWithProgressTest, AShortJobRunsOnTheWorkerAndShowsNoDisplay) {
  SetCancelRequested(true);  // left over from an earlier job
  SetProgressFraction(0.9);
  // These start at the opposite of what is expected, so a job that never ran would fail the checks
  // below.
  bool onWorker = false;
  bool sawRunning = false;
  bool sawCancel = true;
  std::thread::id jobThread;
  RunWithProgress("Calculating Fit Summary", true, false, [&](bool worker) {
    onWorker = worker;
    jobThread = std::this_thread::get_id();
    sawRunning = IsJobRunning();
    sawCancel = IsCancelRequested();
    SetProgressFraction(0.5);
    // An advance of 400 on the fake clock is still too short for a display to be created.
    FakeClock::Advance(400);
  });
  EXPECT_TRUE(onWorker);
  EXPECT_NE(jobThread, std::this_thread::get_id());
  EXPECT_TRUE(sawRunning);
  EXPECT_FALSE(sawCancel);  // a new run starts uncancelled
  EXPECT_FALSE(IsJobRunning());
  EXPECT_EQ(Log().Created(), 0);
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
  EXPECT_EQ(GetProgressFraction(), 0.5);  // the fraction stays
}

// Without windows a job runs on the thread that starts it, through the inline
// runner, the worker's start hook once before the first; an exception from it
// reaches the caller with the running flag cleared. With the log at the
// console progress level the worker runs it as before, so that its progress
// reaches the console.
TEST_F(RunWithProgressTest, WithoutWindowsAJobRunsOnTheCallingThreadThroughTheInlineRunner) {
  int hookRuns = 0;
  int runnerCalls = 0;
  bool hookBeforeJob = false;
  SetWorkerStartHook([&] { ++hookRuns; });
  // The runner is handed the job and has to call it itself; one that returned without doing so
  // would skip the job.
  SetInlineJobRunner([&](const std::function<void()>& job) {
    ++runnerCalls;
    job();
  });
  SetJobsRunInline(true);
  // Set beforehand to show that an inline run also starts uncancelled.
  SetCancelRequested(true);
  std::thread::id jobThread;
  bool sawRunning = false;
  bool sawCancel = true;
  RunWithProgress("Calculating ANOVA", true, false, [&](bool onWorker) {
    EXPECT_FALSE(onWorker);
    // Read inside the job, so it proves that the hook had already run by then, not merely that it
    // ran at some time.
    hookBeforeJob = hookRuns == 1;
    jobThread = std::this_thread::get_id();
    sawRunning = IsJobRunning();
    sawCancel = IsCancelRequested();
  });
  EXPECT_EQ(jobThread, std::this_thread::get_id());
  EXPECT_TRUE(hookBeforeJob);
  EXPECT_TRUE(sawRunning);
  EXPECT_FALSE(sawCancel);
  EXPECT_FALSE(IsJobRunning());
  // This job takes no argument: the runner accepts callables with or without the worker flag.
  EXPECT_THROW(RunWithProgress("", false, true, [] { throw std::runtime_error("singular matrix"); }),
               std::runtime_error);
  EXPECT_FALSE(IsJobRunning());
  // Two inline jobs have run, the throwing one included, yet the hook ran only for the first.
  EXPECT_EQ(hookRuns, 1);
  EXPECT_EQ(runnerCalls, 2);
  EXPECT_EQ(Log().Created(), 0);

  const int level = GetLogLevel();
  SetLogLevel(kConsoleProgressLogLevel);
  RunWithProgress("", false, true, [&] { jobThread = std::this_thread::get_id(); });
  SetLogLevel(level);
  EXPECT_NE(jobThread, std::this_thread::get_id());
  // Still 2: at this log level the job went to the worker and bypassed the inline runner, although
  // inline running is still switched on.
  EXPECT_EQ(runnerCalls, 2);

  // The hook and the runner refer to locals of this test, so both must be removed before it
  // returns; the job after that shows the worker is used again.
  SetJobsRunInline(false);
  SetInlineJobRunner(nullptr);
  SetWorkerStartHook(nullptr);
  RunWithProgress("", false, true, [&] { jobThread = std::this_thread::get_id(); });
  EXPECT_NE(jobThread, std::this_thread::get_id());
}

TEST_F(RunWithProgressTest, JobsRunOneAfterAnotherOnTheSameWorkerThread) {
  std::thread::id first, second;
  RunWithProgress("One", false, true, [&](bool) { first = std::this_thread::get_id(); });
  RunWithProgress("Two", false, true, [&] { second = std::this_thread::get_id(); });
  // Both forms of job share one worker, so state kept per thread carries over from one job to the
  // next.
  EXPECT_EQ(first, second);
  EXPECT_NE(first, std::this_thread::get_id());
}

TEST_F(RunWithProgressTest, ALongJobShowsTheCaptionAndItsFractionAndTheDisplayGoesAtTheEnd) {
  RunWithProgress("Calculating ANOVA", true, false, [](bool) {
    // The job waits here for its own caption to appear, so it cannot end before a display exists.
    // The fraction is set only after that and is awaited in the same way.
    EXPECT_TRUE(RunClockUntil([] { return Log().HasMessage("Calculating ANOVA"); }));
    SetProgressFraction(0.75);
    EXPECT_TRUE(RunClockUntil([] { return Log().HasFraction(0.75); }));
  });
  // One display was made and the same number destroyed by the time the call returned.
  EXPECT_EQ(Log().Created(), 1);
  EXPECT_EQ(Log().Destroyed(), 1);
  ASSERT_FALSE(Log().Messages().empty());
  EXPECT_EQ(Log().Messages().front(), "Calculating ANOVA");
  EXPECT_EQ(CursorState::current, 1);
}

TEST_F(RunWithProgressTest, ANestedJobRunsInlineAndReportsToTheOuterDisplay) {
  bool innerOnWorker = true;
  std::thread::id outerThread, innerThread;
  RunWithProgress("Outer", true, false, [&](bool) {
    outerThread = std::this_thread::get_id();
    // The running flag set by the outer run makes this call inline, on the worker thread that is
    // already busy; queuing it there and waiting for it would never end.
    RunWithProgress("Inner", true, false, [&](bool worker) {
      innerOnWorker = worker;
      innerThread = std::this_thread::get_id();
      SetProgressMessage("Inner step");
      SetProgressFraction(0.25);
      // Message and fraction go through the shared state, so the outer display picks them up
      // without knowing of the inner run.
      EXPECT_TRUE(RunClockUntil([] { return Log().HasMessage("Inner step"); }));
      EXPECT_TRUE(RunClockUntil([] { return Log().HasFraction(0.25); }));
    });
    EXPECT_TRUE(IsJobRunning());  // the inline run leaves the outer run's flag alone
  });
  EXPECT_FALSE(innerOnWorker);
  EXPECT_EQ(innerThread, outerThread);
  EXPECT_EQ(Log().Created(), 1);  // the inner run made no display of its own
  // The caption of a nested run is dropped; only messages the job sends itself are shown.
  EXPECT_FALSE(Log().HasMessage("Inner"));
  EXPECT_FALSE(IsJobRunning());
}

TEST_F(RunWithProgressTest, CodeRunningItsOwnTaskMakesNestedRunsInline) {
  // Setting the flag by hand is enough to make the runner treat the next call as nested, even
  // though no outer run exists.
  SetJobRunning(true);
  bool onWorker = true;
  std::thread::id jobThread;
  RunWithProgress("Selecting terms", true, false, [&](bool worker) {
    onWorker = worker;
    jobThread = std::this_thread::get_id();
  });
  EXPECT_FALSE(onWorker);
  EXPECT_EQ(jobThread, std::this_thread::get_id());
  // An inline run does not clear a flag it did not set, so the code that set it has to clear it,
  // as the next line does.
  EXPECT_TRUE(IsJobRunning());
  SetJobRunning(false);
}

// The scope sets the flag for its length and puts back what it found: an
// inner scope inside an outer task leaves the flag set, and an exception
// out of the task clears it.
TEST_F(RunWithProgressTest, AJobRunningScopePutsTheFlagBackAsItWas) {
  ASSERT_FALSE(IsJobRunning());
  {
    const JobRunningScope outer;
    std::thread::id jobThread;
    RunWithProgress("Reading", false, true, [&] { jobThread = std::this_thread::get_id(); });
    EXPECT_EQ(jobThread, std::this_thread::get_id());
    { const JobRunningScope inner; }
    // The inner scope found the flag set and put back true; simply clearing it would have ended
    // the outer task's claim too early.
    EXPECT_TRUE(IsJobRunning());
  }
  EXPECT_FALSE(IsJobRunning());
  // Unwinding destroys the scope before the exception gets out of the block, so the flag is
  // already restored when the check below reads it.
  EXPECT_THROW(
      {
        const JobRunningScope task;
        throw std::runtime_error("read failed");
      },
      std::runtime_error);
  EXPECT_FALSE(IsJobRunning());
}

TEST_F(RunWithProgressTest, ACancelInTheDisplayReachesTheJobAndStaysSetUntilCleared) {
  {
    // The callback is installed under the log's mutex, and the block releases it before the run
    // starts, since the log is then used from more than one thread.
    std::lock_guard lock(Log().mutex);
    Log().onFraction = [](OoProgressInterface& display) { display.PressButton(); };
  }
  bool sawCancel = false;
  // The job ends once it sees the cancel that the display's button press has set.
  RunWithProgress("Calculating diagnostics", true, false,
                  [&](bool) { sawCancel = RunClockUntil([] { return IsCancelRequested(); }); });
  EXPECT_TRUE(sawCancel);
  // The end of a run does not clear the request, so the caller can still ask afterwards whether
  // the job was cancelled.
  EXPECT_TRUE(IsCancelRequested());
  EXPECT_TRUE(SetCancelRequested(false));
  EXPECT_FALSE(IsCancelRequested());
}

TEST_F(RunWithProgressTest, WithCancelDisabledAPressDoesNotCancel) {
  {
    std::lock_guard lock(Log().mutex);
    Log().onFraction = [](OoProgressInterface& display) { display.PressButton(); };
  }
  // The argument after the caption is false here and true in the cancelling test above. Waiting
  // for two recorded fractions keeps the job alive while the display refreshes, so that a press
  // has the chance to happen.
  RunWithProgress("Setting up power calculations", false, true,
                  [](bool) { EXPECT_TRUE(RunClockUntil([] { return Log().Fractions().size() >= 2; })); });
  EXPECT_FALSE(IsCancelRequested());
}

TEST_F(RunWithProgressTest, OfTwoMessagesSentBeforeTheWindowThreadLooksOnlyTheSecondIsShown) {
  std::promise<void> windowWaiting, messagesSent;
  // A shared future can be copied into the callback, which a plain future cannot.
  std::shared_future<void> sent = messagesSent.get_future().share();
  bool first = true;
  {
    std::lock_guard lock(Log().mutex);
    // The first refresh holds the window thread while the job sends twice.
    Log().onFraction = [&, sent](OoProgressInterface&) {
      // Only the first refresh may block. A later one would otherwise call set_value again on the
      // same promise, which throws.
      if (!std::exchange(first, false)) return;
      windowWaiting.set_value();
      sent.wait();
    };
  }
  RunWithProgress("Randomizing runs", true, true, [&](bool) {
    std::future<void> waiting = windowWaiting.get_future();
    // The future is polled with a zero wait so that the clock goes on running; the display's first
    // refresh has to come before the job can continue.
    EXPECT_TRUE(RunClockUntil([&] { return waiting.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
    SetProgressMessage("Pass 1");
    SetProgressMessage("Pass 2");
    // Must come after both messages: released any earlier, the window thread could take Pass 1
    // before Pass 2 replaced it.
    messagesSent.set_value();
    EXPECT_TRUE(WaitUntil([] { return Log().HasMessage("Pass 2"); }));
  });
  // Comparing the whole list shows that Pass 1 was never displayed, not only that Pass 2 was.
  EXPECT_EQ(Log().Messages(), (std::vector<std::string>{"Randomizing runs", "Pass 2"}));
}

// -------------------------------------------------------- failures

TEST_F(RunWithProgressTest, AnExceptionFromAJobOnTheWorkerReachesTheCaller) {
  // The job throws only once a display exists, so the checks below cover taking it down on the
  // failure path.
  EXPECT_THROW(RunWithProgress("Calculating REML", true, false,
                               [](bool) {
                                 EXPECT_TRUE(RunClockUntil([] { return Log().Created() == 1; }));
                                 throw std::runtime_error("singular matrix");
                               }),
               std::runtime_error);
  // ...after the run was ended and its display taken down.
  EXPECT_FALSE(IsJobRunning());
  EXPECT_EQ(Log().Destroyed(), 1);
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
  EXPECT_EQ(CursorState::current, 1);

  // The worker is still there for the next job.
  bool ran = false;
  RunWithProgress("Next", false, false, [&](bool worker) { ran = worker; });
  EXPECT_TRUE(ran);
}

TEST_F(RunWithProgressTest, ACancelExceptionKeepsItsTypeAndText) {
  // Caught by hand because the text is checked as well. An exception of another type would pass
  // the handler by and fail the test; none at all reaches FAIL.
  try {
    RunWithProgress("Building", true, false, [](bool) { throw CancelException("you cancelled the search"); });
    FAIL() << "the exception was lost";
  } catch (const CancelException& e) {
    EXPECT_STREQ(e.what(), "you cancelled the search");
  }
}

TEST_F(RunWithProgressTest, AnExceptionFromAnInlineJobReachesTheJobThatStartedIt) {
  std::string caught;
  RunWithProgress("Outer", true, false, [&](bool) {
    try {
      // The inner job runs inline, so its exception unwinds straight into the outer job's handler,
      // and the outer run ends normally.
      RunWithProgress("Inner", true, false, [](bool) { throw std::invalid_argument("bad term"); });
    } catch (const std::invalid_argument& e) {
      caught = e.what();
    }
  });
  EXPECT_EQ(caught, "bad term");
}

TEST_F(RunWithProgressTest, AJobThatKeepsItsOwnFailureReturnsNormally) {
  std::string failure;
  // The runner sees only what leaves the job; a failure handled inside counts as a normal end.
  EXPECT_NO_THROW(RunWithProgress("Calculating Fit Summary", true, false, [&](bool) {
    try {
      throw std::runtime_error("not enough runs");
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }));
  EXPECT_EQ(failure, "not enough runs");
}

TEST_F(RunWithProgressTest, ADisplayThatCannotBeMadeEndsTheRunAfterTheJob) {
  // Static so that the factory can use it without a capture; it is reset because it keeps its
  // value if the test is repeated in one process.
  static std::atomic<bool> attempted;
  attempted = false;
  SetProgressReporterFactory([]() -> std::unique_ptr<OoProgressInterface> {
    attempted = true;
    throw std::runtime_error("no display");
  });
  bool finished = false;
  // The factory's failure does not cut the job short: the job finishes first, and then the caller
  // receives the exception.
  EXPECT_THROW(RunWithProgress("Calculating ANOVA", true, false,
                               [&](bool) {
                                 EXPECT_TRUE(RunClockUntil([] { return attempted.load(); }));
                                 finished = true;
                               }),
               std::runtime_error);
  EXPECT_TRUE(finished);
  EXPECT_FALSE(IsJobRunning());
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
}
