/*
 * Checks progress reporting from the timer up to the display, driven by a fake clock so that
 * delays are exact and no test sleeps for them. A window-side progress object takes values from a
 * task, waits half a second, then creates one display shared by all live progress objects and
 * passes fractions on every tenth of a second. Cancel and skip requests travel the other way, from
 * the display's button to the task, which learns of a cancel when SetValue or Step answers false.
 * The console display, the cancellable task used across threads and the cancel exception are
 * tested separately.
 */
#include "foundation/runtime/OoTaskProgress.h"

#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/CPerfTimer.h"
#include "foundation/io/LogFile.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/VisualTestMode.h"
#include "foundation/tests/ProgressTestSupport.h"
#include "testsupport/RecordingProgress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <thread>

#include <unistd.h>

using testsupport::RecordingProgress;

using namespace progress_test;

namespace {

// Calls SetValue every 10 ms of the fake clock for the given time, the value
// being the fraction of a second gone; answers the time (from the first call)
// at which the display appeared, or -1.
int RunTask(OoTaskProgressUI& progress, int durationMs) {
  // The first call, at t = 0, starts the task's clock, so t is also the time the task has
  // measured. Created() counts displays since the log was last cleared, so a caller must start
  // with none recorded.
  int shownAt = -1;
  for (int t = 0; t <= durationMs; t += 10) {
    progress.SetValue(t / 1000.0);
    if (shownAt < 0 && Log().Created() > 0) shownAt = t;
    FakeClock::Advance(10);
  }
  return shownAt;
}

}  // namespace

// ------------------------------------------------------------- timer

TEST_F(ProgressTest, TimerReadsTheInstalledClockAndNeverGoesBelowZero) {
  // Elapsed time is the distance from construction or the last restart, cut off at zero.
  CPerfTimer timer;
  EXPECT_EQ(timer.ElapsedMilliseconds(), 0.0);
  FakeClock::Advance(1250);
  EXPECT_EQ(timer.ElapsedMilliseconds(), 1250.0);
  EXPECT_EQ(timer.ElapsedSeconds(), 1.25);
  timer.Restart();
  FakeClock::Advance(-40);  // a clock that went back reads as no time
  EXPECT_EQ(timer.ElapsedMilliseconds(), 0.0);
}

// ------------------------------------------------- base progress object

TEST_F(ProgressTest, StepAddsTheStepFieldForNegativeOrMissingDeltas) {
  // Negative and NaN deltas both mean "one step", while 0 is a real delta that moves nothing. The
  // rows build on each other: 1, 2, 3, 3, 3.25, then 3.75 after a step of 0.5. The value is not
  // held to the maximum of 1.
  RecordingProgress progress;  // the base object's bookkeeping: no cancel of its own
  EXPECT_EQ(progress.GetStep(), 1.0);
  EXPECT_EQ(progress.GetMaximum(), 1.0);
  struct Case {
    double delta;
    double expected;
  };
  const Case cases[] = {
      {-1.0, 1.0},  // default: one step
      {-7.5, 2.0},  // any negative delta means the step field
      {std::numeric_limits<double>::quiet_NaN(), 3.0},
      {0.0, 3.0},  // refreshes without moving
      {0.25, 3.25},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(progress.Step(c.delta));
    EXPECT_EQ(progress.GetValue(), c.expected) << "delta " << c.delta;
  }
  progress.SetStep(0.5);
  EXPECT_TRUE(progress.Step());
  EXPECT_EQ(progress.GetValue(), 3.75);
}

TEST_F(ProgressTest, PlainProgressStopsAfterACancelRequestAndRestartGoesToTheMinimum) {
  RecordingProgress progress;  // the base object's bookkeeping: no cancel of its own
  progress.SetRange(2.0, 10.0);
  EXPECT_TRUE(progress.SetValue(4.0));
  progress.RequestCancel();
  EXPECT_TRUE(progress.IsCancelled());
  // A refused value is not stored, so the last accepted one, 4, remains.
  EXPECT_FALSE(progress.SetValue(6.0));
  EXPECT_FALSE(progress.Refresh());
  EXPECT_EQ(progress.GetValue(), 4.0);
  progress.RequestSkip();
  EXPECT_TRUE(progress.IsSkipRequested());
}

// ------------------------------------------------ window-side progress

TEST_F(ProgressTest, ATaskShorterThanHalfASecondShowsNoDisplay) {
  {
    // The inner block ends the progress object before the counts are read, so they include what
    // its destructor does.
    OoTaskProgressUI progress(true);
    EXPECT_EQ(RunTask(progress, 400), -1);
    EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  }
  EXPECT_EQ(Log().Created(), 0);
  EXPECT_EQ(CursorState::shows, 1);  // the wait cursor still shows
  EXPECT_EQ(CursorState::current, 1);
}

TEST_F(ProgressTest, ALongerTaskShowsTheDisplayAfterHalfASecondThenEveryTenthOfASecond) {
  {
    OoTaskProgressUI progress(true);
    // The last call comes at 2550 ms, between two refreshes, so the last one recorded is at 2500
    // ms.
    EXPECT_EQ(RunTask(progress, 2550), 500);
    EXPECT_EQ(Log().Created(), 1);
  }
  // Shown at 0.5 s, then refreshed at 0.6, 0.7, ... 2.5 s.
  const std::vector<double> fractions = Log().Fractions();
  // From 500 to 2500 ms in steps of 100 makes 2000 / 100 + 1 = 21 refreshes. The assertion also
  // guards the indexing below.
  ASSERT_EQ(fractions.size(), 21u);
  for (std::size_t i = 0; i < fractions.size(); ++i)
    EXPECT_NEAR(fractions[i], 0.5 + 0.1 * static_cast<double>(i), 1e-12);
  // The elapsed seconds are shown when they change, not at the start.
  EXPECT_EQ(Log().Elapsed(), (std::vector<int>{1, 2}));
  EXPECT_EQ(Log().Destroyed(), 1);
}

// The fraction is (value - minimum) / (maximum - minimum), for example (15 - 10) / 10 = 0.5. With
// minimum equal to maximum that would divide by zero, so 0 is shown.
TEST_F(ProgressTest, TheFractionIsTakenOverTheRange) {
  struct Case {
    double minimum, maximum, value, fraction;
  };
  const Case cases[] = {
      {10.0, 20.0, 15.0, 0.5},
      {0.0, 200.0, 50.0, 0.25},
      {5.0, 5.0, 7.0, 0.0},  // an empty range shows 0
      {1.0, 1.0 + 1e-13, 1.0, 0.0},
  };
  for (const Case& c : cases) {
    // The previous row's display was destroyed with its progress object; clearing the log leaves
    // exactly one fraction to expect.
    Log().Clear();
    OoTaskProgressUI progress(c.minimum, c.maximum, false);
    // A new object starts at 0 even when its range begins higher; the minimum is not applied by
    // the constructor.
    EXPECT_EQ(progress.GetValue(), 0.0);
    progress.SetValue(c.minimum);  // starts the clock
    FakeClock::Advance(600);
    progress.SetValue(c.value);
    ASSERT_EQ(Log().Fractions().size(), 1u);
    EXPECT_DOUBLE_EQ(Log().Fractions()[0], c.fraction) << c.minimum << ".." << c.maximum;
  }
}

// The first step starts the clock, the second arrives when the display is due and shows 2 / 10 =
// 0.2. Step(0) 100 ms later is due again and sends the same fraction.
TEST_F(ProgressTest, StepZeroRefreshesTheDisplayWithoutMoving) {
  OoTaskProgressUI progress(0.0, 10.0, false);
  EXPECT_TRUE(progress.Step());
  FakeClock::Advance(500);
  EXPECT_TRUE(progress.Step());  // shows the display at 2 of 10
  FakeClock::Advance(100);
  EXPECT_TRUE(progress.Step(0));
  EXPECT_EQ(progress.GetValue(), 2.0);
  EXPECT_EQ(Log().Fractions(), (std::vector<double>{0.2, 0.2}));
}

// Neither a value nor the passing of time is needed in this mode; the text alone creates the
// display.
TEST_F(ProgressTest, InVisualTestModeSetTextShowsTheDisplayAtOnce) {
  SetVisualTestMode(true);
  OoTaskProgressUI progress(true);
  progress.SetText("Building design");
  EXPECT_EQ(Log().Created(), 1);
  ASSERT_NE(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_EQ(OoTaskProgressUI::GetDisplay()->GetMessage(), "Building design");
  EXPECT_TRUE(OoTaskProgressUI::GetDisplay()->IsCancelEnabled());
}

// Text and options are kept in the progress object until a display exists and are handed over when
// it is created.
TEST_F(ProgressTest, TheFirstShowCarriesTheTextAndOptionsSetBefore) {
  OoTaskProgressUI progress(true);
  progress.SetText("Fitting");
  progress.EnableSkip(true);
  progress.HideBar(true);
  EXPECT_EQ(Log().Created(), 0);
  progress.SetValue(0.0);
  FakeClock::Advance(500);
  progress.SetValue(0.1);
  OoProgressInterface* display = OoTaskProgressUI::GetDisplay();
  ASSERT_NE(display, nullptr);
  EXPECT_EQ(display->GetMessage(), "Fitting");
  EXPECT_TRUE(display->IsCancelEnabled());
  EXPECT_TRUE(display->IsSkipEnabled());
  EXPECT_TRUE(display->IsBarHidden());
  // Once shown, a new text goes straight to the display.
  progress.SetText("Fitting again");
  EXPECT_EQ(display->GetMessage(), "Fitting again");
}

TEST_F(ProgressTest, ACancelInTheDisplayStopsTheTaskUntilRestart) {
  OoTaskProgressUI progress(2.0, 4.0, true);
  EXPECT_FALSE(progress.IsCancelled());  // no display yet
  progress.SetValue(2.0);
  FakeClock::Advance(500);
  EXPECT_TRUE(progress.SetValue(3.0));
  // The pointer is borrowed. It stays usable across Restart, which keeps the display, but not
  // beyond the life of the last progress object.
  OoProgressInterface* display = OoTaskProgressUI::GetDisplay();
  ASSERT_NE(display, nullptr);

  display->PressButton();
  EXPECT_TRUE(progress.IsCancelled());
  for (double x : {3.5, 3.8, 4.0}) {
    // 150 ms makes every call due for a refresh, so the refusal cannot be mistaken for a call that
    // merely came too early.
    FakeClock::Advance(150);
    EXPECT_FALSE(progress.SetValue(x));
    EXPECT_EQ(progress.GetValue(), 3.0);
  }
  EXPECT_FALSE(progress.Step());
  EXPECT_EQ(progress.GetValue(), 3.0);

  // Restart withdraws the cancel request, goes back to the range's minimum and empties the
  // display's message, after which values are accepted again.
  progress.Restart();
  EXPECT_FALSE(progress.IsCancelled());
  EXPECT_EQ(progress.GetValue(), 2.0);
  EXPECT_EQ(display->GetMessage(), "");
  EXPECT_TRUE(progress.SetValue(2.5));
  EXPECT_EQ(progress.GetValue(), 2.5);
}

// The display takes the press, but it counts as a cancel only when the progress object was created
// with cancelling allowed.
TEST_F(ProgressTest, AButtonPressWithoutCancelEnabledIsNoCancel) {
  OoTaskProgressUI progress(false);
  progress.SetValue(0.0);
  FakeClock::Advance(500);
  progress.SetValue(0.5);
  ASSERT_NE(OoTaskProgressUI::GetDisplay(), nullptr);
  OoTaskProgressUI::GetDisplay()->PressButton();
  EXPECT_FALSE(progress.IsCancelled());
  EXPECT_TRUE(progress.SetValue(0.6));
}

TEST_F(ProgressTest, SkipIsAskedOfTheDisplay) {
  OoTaskProgressUI progress(true);
  progress.EnableSkip(true);
  progress.SetValue(0.0);
  FakeClock::Advance(500);
  progress.SetValue(0.5);
  OoProgressInterface* display = OoTaskProgressUI::GetDisplay();
  ASSERT_NE(display, nullptr);
  // Unlike the plain progress object, this one reads the skip request from the display, so a
  // request made on the object itself has no effect.
  progress.RequestSkip();  // the object's own flag does not decide
  EXPECT_FALSE(progress.IsSkipRequested());
  display->PressButton();
  EXPECT_TRUE(progress.IsSkipRequested());
  // With skip enabled one press raises both requests, so a task that wants to tell a skip from a
  // cancel must look at the skip request too.
  EXPECT_TRUE(progress.IsCancelled());
}

TEST_F(ProgressTest, NestedProgressSharesOneDisplayThatTheOuterOneDeletes) {
  // Held by pointer so that the outer object can be ended in mid-test and the state checked
  // afterwards.
  auto outer = std::make_unique<OoTaskProgressUI>(true);
  outer->SetValue(0.0);
  FakeClock::Advance(500);
  outer->SetValue(0.5);
  ASSERT_EQ(Log().Created(), 1);
  OoTaskProgressUI::GetDisplay()->PressButton();
  {
    OoTaskProgressUI inner(0.0, 10.0, true);
    EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 2);
    EXPECT_FALSE(inner.IsCancelled());  // a new task clears the old request
    inner.SetValue(1.0);                // starts the inner task's own clock
    FakeClock::Advance(50);
    // The display already exists, so the inner task does not wait half a second; it only keeps the
    // tenth of a second between refreshes, counted from its own first value. At 50 ms nothing is
    // sent, at 100 ms 6 / 10 is.
    inner.SetValue(5.0);  // not yet due
    EXPECT_EQ(Log().Fractions().back(), 0.5);
    FakeClock::Advance(50);
    inner.SetValue(6.0);
    EXPECT_EQ(Log().Fractions().back(), 0.6);
  }
  // The inner object's end lowers the live count but leaves display and cursor alone; both are
  // cleared up when the last object goes.
  EXPECT_EQ(Log().Destroyed(), 0);
  EXPECT_NE(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_EQ(CursorState::current, 99);
  outer.reset();
  EXPECT_EQ(Log().Destroyed(), 1);
  EXPECT_EQ(OoTaskProgressUI::GetDisplay(), nullptr);
  EXPECT_EQ(OoTaskProgressUI::GetLiveCount(), 0);
  EXPECT_EQ(CursorState::current, 1);
}

// ------------------------------------------------------ console display

TEST_F(ProgressTest, TheDefaultDisplayIsTheConsoleReporter) {
  // Setting a null factory selects the built-in display and answers the previous factory, which
  // must be put back for the code that follows.
  ProgressReporterFactory mine = SetProgressReporterFactory(nullptr);
  EXPECT_NE(dynamic_cast<OoProgressCLI*>(CreateProgressReporter().get()), nullptr);
  SetProgressReporterFactory(mine);
  EXPECT_NE(dynamic_cast<RecordingDisplay*>(CreateProgressReporter().get()), nullptr);
}

namespace {
// Sends the log to a file in a temporary folder for one test and restores the log level
// afterwards.
class ConsoleProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running at the same time out of each
    // other's folders.
    folder_ =
        std::filesystem::temp_directory_path() / ("vq10-progress-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    previousLevel_ = GetLogLevel();
    SetLogFilePath((folder_ / "progress.log").string(), false);
  }
  void TearDown() override {
    // Logging is turned down before the path changes, and the old level returns only once the log
    // has left the folder that is about to be removed.
    SetLogLevel(0);
    SetLogFilePath("", true);
    SetLogLevel(previousLevel_);
    // With an error code, remove_all reports a failed cleanup instead of throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  // A file that was never created reads as empty text, so "" means that nothing was logged,
  // whether or not the file exists.
  std::string LogText() {
    std::ifstream in(folder_ / "progress.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path folder_;
  int previousLevel_ = 0;
};
}  // namespace

TEST_F(ConsoleProgressTest, AtLevelFourTheFirstMessageIsLoggedAndTheSpinnerTurns) {
  SetLogLevel(4);
  OoProgressCLI console;
  console.SetMessage("Calculating ANOVA");
  console.SetMessage("Calculating diagnostics");
  EXPECT_EQ(console.GetMessage(), "Calculating diagnostics");
  ::testing::internal::CaptureStdout();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(console.SetFraction(0.1 * i));
  // Each update returns to the start of the line and draws the next of four characters, so the
  // fifth update shows the first one again.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\r\\\r|\r/\r-\r\\");
  // The second message replaces the text held by the display but adds no line to the log.
  EXPECT_EQ(LogText(), "Calculating ANOVA\n");
}

TEST_F(ConsoleProgressTest, BelowLevelFourThereIsNoSpinnerAndNoLine) {
  SetLogLevel(3);
  OoProgressCLI console;
  console.SetMessage("Calculating ANOVA");
  console.EnableCancel(true);
  console.PressButton();
  ::testing::internal::CaptureStdout();
  // SetFraction answers true even with a cancel pending; the request has to be read through
  // IsCancelRequested.
  EXPECT_TRUE(console.SetFraction(0.5));
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(LogText(), "");
  EXPECT_TRUE(console.IsCancelRequested());
  console.ClearCancel();
  EXPECT_FALSE(console.IsCancelRequested());
}

TEST(ProgressDisplay, EnablingSkipEnablesCancelAndClearsBothRequests) {
  OoProgressCLI display;
  display.EnableCancel(true);
  display.PressButton();
  EXPECT_TRUE(display.IsCancelRequested());
  // Switching skip in either direction drops pending requests, so an earlier press cannot be taken
  // for an answer to the new button.
  display.EnableSkip(true);
  EXPECT_TRUE(display.IsCancelEnabled());
  EXPECT_FALSE(display.IsCancelRequested());
  display.PressButton();
  EXPECT_TRUE(display.IsSkipRequested());
  EXPECT_TRUE(display.IsCancelRequested());
  display.EnableSkip(false);
  EXPECT_FALSE(display.IsSkipRequested());
  EXPECT_FALSE(display.IsCancelRequested());
}

// -------------------------------------------------- cancellable task

TEST(CancellableTask, ACancelFromAnotherThreadIsSeen) {
  // The task passes on only whether to continue. Joining the thread before the checks ensures that
  // the request has been made.
  CancellableTask task(true);
  EXPECT_TRUE(task.SetValue(0.5));
  EXPECT_EQ(task.GetValue(), 0.0);  // the value is not kept
  std::thread dialog([&task] { task.RequestCancel(); });
  dialog.join();
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_FALSE(task.SetValue(0.6));
  EXPECT_FALSE(task.Step());
}

TEST(CancellableTask, AWorkerPollingTheTaskStopsWhenTheWindowThreadCancels) {
  CancellableTask task(true);
  std::atomic<bool> polling{false};
  // A plain int is enough: only the worker writes it, and the test reads it after join.
  int steps = 0;
  std::thread worker([&] {
    while (task.Step()) {
      ++steps;
      polling = true;
      std::this_thread::yield();
    }
  });
  // Cancelling only after the first completed step guarantees that steps is above 0 at the end.
  ASSERT_TRUE(WaitUntil([&] { return polling.load(); }));
  task.RequestCancel();
  worker.join();
  EXPECT_GT(steps, 0);
  EXPECT_TRUE(task.IsCancelled());
}

// ------------------------------------------------------- cancel exception

TEST(CancelException, IsARuntimeErrorWhoseCopiesKeepTheirType) {
  std::exception_ptr held;
  try {
    throw CancelException("Cancelled during build. You will have to restart the build process again.");
  } catch (const std::runtime_error&) {
    // Catching by the base class does not change the thrown object; current_exception keeps it
    // with its real type, as when an error is carried between threads.
    held = std::current_exception();
  }
  try {
    std::rethrow_exception(held);
  } catch (const CancelException& caught) {
    const CancelException again = caught;  // a copy
    EXPECT_STREQ(again.what(), "Cancelled during build. You will have to restart the build process again.");
    // The only way to pass. An exception of another type falls into the empty handler and reaches
    // the failure below.
    return;
  } catch (...) {
  }
  FAIL() << "the cancel lost its type";
}
