#pragma once
// Progress and cancellation of long computations.
//
// A computation receives an OoTaskProgress from its caller, calls SetValue (or
// Step, Refresh) every few steps and stops when it answers false.  The
// window-side implementation, OoTaskProgressUI, shows one progress display
// shared by every OoTaskProgressUI alive in the process; the display appears
// only once a task has run for half a second and is refreshed at most ten times
// a second.  The display itself is an OoProgressInterface made by
// CreateProgressReporter: a replaceable hook whose default is the console
// reporter OoProgressCLI.
//
// OoTaskProgress, OoTaskProgressUI and the shared display belong to the window
// thread and take no locks.  Work on other threads reports through the job
// state of RunWithProgress.h, or through a CancellableTask.
#include "foundation/runtime/CPerfTimer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// ------------------------------------------------------------------ display

// A progress display: a message, a bar with the fraction done, the elapsed
// seconds and one button that cancels (or skips).
class OoProgressInterface {
 public:
  OoProgressInterface() = default;
  OoProgressInterface(const OoProgressInterface&) = delete;
  OoProgressInterface& operator=(const OoProgressInterface&) = delete;
  virtual ~OoProgressInterface();

  // Shows the fraction done (0 to 1); answers true.
  virtual bool SetFraction(double fraction) = 0;
  virtual void SetMessage(const std::string& text) = 0;
  virtual void SetElapsedSeconds(int seconds) = 0;
  // Keeps the display open until the user closes it.
  virtual void WaitForClose() = 0;
  virtual void EnableSkip(bool enable) = 0;
  // skipEnabled and skipRequested.
  virtual bool IsSkipRequested() const;
  virtual void EnableCancel(bool enable) = 0;
  virtual void HideBar(bool hide) = 0;
  // Clears the cancel request.
  virtual void ClearCancel();
  // cancelEnabled and cancelRequested.
  virtual bool IsCancelRequested() const;

  // What the display's button does when pressed: requests a cancel, and a skip
  // as well while skipping is offered.
  virtual void PressButton();

  const std::string& GetMessage() const { return message_; }
  bool IsCancelEnabled() const { return cancelEnabled_; }
  bool IsSkipEnabled() const { return skipEnabled_; }
  bool IsBarHidden() const { return barHidden_; }

 protected:
  // The flag bookkeeping every display shares.  Enabling skip also enables
  // cancel; switching skip clears both requests.
  void StoreCancelEnabled(bool enable) { cancelEnabled_ = enable; }
  void StoreSkipEnabled(bool enable);
  void StoreBarHidden(bool hide) { barHidden_ = hide; }
  void StoreMessage(const std::string& text) { message_ = text; }

  bool cancelEnabled_ = false;
  bool cancelRequested_ = false;
  bool skipEnabled_ = false;
  bool skipRequested_ = false;
  bool barHidden_ = false;
  std::string message_;
};

// The log level of the console display's messages and spinner.
inline constexpr int kConsoleProgressLogLevel = 4;

// The console display, used when the program has no windows: the first message
// goes to the log at level 4, later ones are kept but not written; at log level
// 4 each fraction turns a spinner on standard output.  The display options
// (cancel, skip, bar) are remembered and show nothing.
class OoProgressCLI : public OoProgressInterface {
 public:
  bool SetFraction(double fraction) override;
  void SetMessage(const std::string& text) override;
  void SetElapsedSeconds(int seconds) override;
  void WaitForClose() override;
  void EnableSkip(bool enable) override;
  void EnableCancel(bool enable) override;
  void HideBar(bool hide) override;

 private:
  int spinnerIndex_ = 0;
  bool messageShown_ = false;
};

using ProgressReporterFactory = std::function<std::unique_ptr<OoProgressInterface>()>;

// Installs the function that makes progress displays (the window toolkit
// installs its window); an empty function restores the console reporter.
// Returns the function installed before (empty for the console reporter).
ProgressReporterFactory SetProgressReporterFactory(ProgressReporterFactory factory);

// A new display from the installed factory, or a new OoProgressCLI.
std::unique_ptr<OoProgressInterface> CreateProgressReporter();

// ------------------------------------------------------------- wait cursor

// The wait cursor: constructing one shows it, destroying it restores the cursor
// that was current before.  Without installed hooks it does nothing.
class OoWaitCursor {
 public:
  OoWaitCursor();
  ~OoWaitCursor();
  OoWaitCursor(const OoWaitCursor&) = delete;
  OoWaitCursor& operator=(const OoWaitCursor&) = delete;

 private:
  std::intptr_t savedCursor_ = 0;
};

// show: shows the wait cursor and answers the cursor it replaced;
// restore: shows a cursor that show answered.
struct WaitCursorHooks {
  std::function<std::intptr_t()> show;
  std::function<void(std::intptr_t)> restore;
};

// Installs the window toolkit's cursor calls; empty functions do nothing.
// Returns the hooks installed before.
WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks);

// ----------------------------------------------------------- task progress

// The progress of one task: a value within a range, a step, display options and
// the cancel and skip requests.
class OoTaskProgress {
 public:
  explicit OoTaskProgress(bool cancelEnabled) : cancelEnabled_(cancelEnabled) {}
  virtual ~OoTaskProgress() = 0;

  // Stores the value; false when the task should stop (the value is then kept).
  virtual bool SetValue(double value);
  virtual void SetText(const std::string& text);
  virtual void EnableCancel(bool enable);
  virtual void EnableSkip(bool enable);
  virtual void HideBar(bool hide);
  virtual void RequestCancel();
  virtual void RequestSkip();
  virtual bool IsCancelled() const;
  virtual bool IsSkipRequested() const;
  // Back to the minimum with the requests cleared where the display keeps them.
  virtual void Restart();

  void SetRange(double minimum, double maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  // SetValue of the current value.
  bool Refresh() { return SetValue(value_); }
  // SetValue of value + delta; a delta that is negative (or not a number)
  // means the step field.
  bool Step(double delta = -1.0);

  double GetValue() const { return value_; }
  double GetMinimum() const { return minimum_; }
  double GetMaximum() const { return maximum_; }
  double GetStep() const { return step_; }
  void SetStep(double step) { step_ = step; }
  bool IsCancelEnabled() const { return cancelEnabled_; }
  bool IsSkipEnabled() const { return skipEnabled_; }
  bool IsBarHidden() const { return barHidden_; }

 protected:
  OoTaskProgress(const OoTaskProgress&) = default;
  OoTaskProgress& operator=(const OoTaskProgress&) = default;

  double value_ = 0.0;
  double step_ = 1.0;
  double minimum_ = 0.0;
  double maximum_ = 1.0;
  bool cancelEnabled_ = false;
  bool skipEnabled_ = false;
  bool barHidden_ = false;
  bool cancelRequested_ = false;
  bool skipRequested_ = false;
};

// The progress of a task run from the window thread, shown in the shared
// display.  The display decides cancel and skip: RequestCancel and RequestSkip
// set only this object's own flags.
class OoTaskProgressUI : public OoTaskProgress {
 public:
  explicit OoTaskProgressUI(bool cancelEnabled) : OoTaskProgressUI(0.0, 1.0, cancelEnabled) {}
  OoTaskProgressUI(double minimum, double maximum, bool cancelEnabled);
  ~OoTaskProgressUI() override;
  OoTaskProgressUI(const OoTaskProgressUI&) = delete;
  OoTaskProgressUI& operator=(const OoTaskProgressUI&) = delete;

  bool SetValue(double value) override;
  void SetText(const std::string& text) override;
  void EnableCancel(bool enable) override;
  void EnableSkip(bool enable) override;
  void HideBar(bool hide) override;
  bool IsCancelled() const override;
  bool IsSkipRequested() const override;
  void Restart() override;

  // Whether the display is due: starts the clock on the first call, makes the
  // display once the task has run for the first-show delay and then answers
  // true at most once per refresh interval.
  bool ShouldRefresh();
  // Makes the shared display if there is none and brings it in line with this
  // object's text and options.
  void SyncDisplay();

  const std::string& GetText() const { return text_; }

  // The shared display (null until first shown) and the number of
  // OoTaskProgressUI objects alive.
  static OoProgressInterface* GetDisplay();
  static int GetLiveCount();

 private:
  std::unique_ptr<OoWaitCursor> waitCursor_;
  long long lastElapsedSeconds_ = -1;
  bool started_ = false;
  int firstShowDelayMs_;
  int refreshIntervalMs_ = 100;
  std::string text_;
  PerfClock::time_point startTime_{};
  CPerfTimer timer_;
};
