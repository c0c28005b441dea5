/*
 * Carries a task's progress to one shared display and brings the user's cancel back. SetValue asks
 * ShouldRefresh whether the display is due; once it is, SyncDisplay makes it through the installed
 * factory, and then the fraction goes out. PressButton records requests in the display, and with
 * cancel enabled the next SetValue answers false. The display and the live count are plain
 * globals, so window-side objects must be made, used and destroyed on one thread.
 */
#include "foundation/runtime/OoTaskProgress.h"

#include "foundation/io/LogFile.h"
#include "foundation/runtime/VisualTestMode.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <utility>

// ------------------------------------------------------------------ display

OoProgressInterface::~OoProgressInterface() = default;

bool OoProgressInterface::IsSkipRequested() const { return skipEnabled_ && skipRequested_; }

void OoProgressInterface::ClearCancel() { cancelRequested_ = false; }

bool OoProgressInterface::IsCancelRequested() const { return cancelEnabled_ && cancelRequested_; }

void OoProgressInterface::PressButton() {
  cancelRequested_ = true;
  if (skipEnabled_) skipRequested_ = true;
}

// Switching skip off leaves cancel enabled.
void OoProgressInterface::StoreSkipEnabled(bool enable) {
  skipEnabled_ = enable;
  skipRequested_ = false;
  if (enable) cancelEnabled_ = true;
  cancelRequested_ = false;
}

bool OoProgressCLI::SetFraction(double) {
  if (GetLogLevel() == kConsoleProgressLogLevel) {
    static constexpr char kSpinner[] = {'\\', '|', '/', '-'};
    // The carriage return puts each mark over the one before; with no newline written, the flush
    // makes it appear at once.
    const char mark[] = {'\r', kSpinner[spinnerIndex_ % 4], '\0'};
    std::fputs(mark, stdout);
    std::fflush(stdout);
    spinnerIndex_ = (spinnerIndex_ + 1) % 4;
  }
  return true;
}

void OoProgressCLI::SetMessage(const std::string& text) {
  // Stored before the early return because SyncDisplay compares GetMessage with the task's text: a
  // message not kept would be sent again at every refresh.
  StoreMessage(text);
  if (messageShown_) return;
  messageShown_ = true;
  WriteLog(text, kConsoleProgressLogLevel);
}

void OoProgressCLI::SetElapsedSeconds(int) {}

void OoProgressCLI::WaitForClose() {}

void OoProgressCLI::EnableSkip(bool enable) { StoreSkipEnabled(enable); }

void OoProgressCLI::EnableCancel(bool enable) { StoreCancelEnabled(enable); }

void OoProgressCLI::HideBar(bool hide) { StoreBarHidden(hide); }

namespace {
ProgressReporterFactory& ReporterFactory() {
  static ProgressReporterFactory factory;
  return factory;
}
}  // namespace

ProgressReporterFactory SetProgressReporterFactory(ProgressReporterFactory factory) {
  return std::exchange(ReporterFactory(), std::move(factory));
}

std::unique_ptr<OoProgressInterface> CreateProgressReporter() {
  if (const ProgressReporterFactory& factory = ReporterFactory()) return factory();
  return std::make_unique<OoProgressCLI>();
}

// ------------------------------------------------------------- wait cursor

namespace {
WaitCursorHooks& CursorHooks() {
  static WaitCursorHooks hooks;
  return hooks;
}
}  // namespace

WaitCursorHooks SetWaitCursorHooks(WaitCursorHooks hooks) { return std::exchange(CursorHooks(), std::move(hooks)); }

OoWaitCursor::OoWaitCursor() {
  if (CursorHooks().show) savedCursor_ = CursorHooks().show();
}

OoWaitCursor::~OoWaitCursor() {
  if (CursorHooks().restore) CursorHooks().restore(savedCursor_);
}

// ----------------------------------------------------------- task progress

OoTaskProgress::~OoTaskProgress() = default;

bool OoTaskProgress::SetValue(double value) {
  if (cancelRequested_) return false;
  value_ = value;
  return true;
}

void OoTaskProgress::SetText(const std::string&) {}

void OoTaskProgress::EnableCancel(bool enable) { cancelEnabled_ = enable; }

void OoTaskProgress::EnableSkip(bool enable) { skipEnabled_ = enable; }

void OoTaskProgress::HideBar(bool hide) { barHidden_ = hide; }

void OoTaskProgress::RequestCancel() { cancelRequested_ = true; }

void OoTaskProgress::RequestSkip() { skipRequested_ = true; }

bool OoTaskProgress::IsCancelled() const { return cancelRequested_; }

bool OoTaskProgress::IsSkipRequested() const { return skipRequested_; }

void OoTaskProgress::Restart() { SetValue(minimum_); }

bool OoTaskProgress::Step(double delta) {
  // The negated test also catches NaN, which delta < 0.0 would let through.
  if (!(delta >= 0.0)) delta = step_;
  return SetValue(value_ + delta);
}

// ------------------------------------------------------- window-side progress

namespace {
// The display shared by every OoTaskProgressUI of the process (window thread).
std::unique_ptr<OoProgressInterface> g_display;
// Stays true when the factory answered null, so that it is not asked again at every refresh; the
// end of the last live object resets it.
bool g_displayShown = false;
int g_liveCount = 0;

constexpr int kFirstShowDelayMs = 500;
// Ranges narrower than this show the fraction 0.
constexpr double kRangeTolerance = 3e-12;
}  // namespace

OoTaskProgressUI::OoTaskProgressUI(double minimum, double maximum, bool cancelEnabled)
    : OoTaskProgress(false), firstShowDelayMs_(IsVisualTestMode() ? 0 : kFirstShowDelayMs) {
  SetRange(minimum, maximum);
  EnableCancel(cancelEnabled);
  if (g_display) g_display->ClearCancel();
  ++g_liveCount;
}

OoTaskProgressUI::~OoTaskProgressUI() {
  // With two tasks alive, the inner one's end only lowers the count to 1 and the outer one keeps
  // the display.
  if (g_liveCount == 1) {
    g_display.reset();
    g_displayShown = false;
  }
  waitCursor_.reset();
  --g_liveCount;
}

OoProgressInterface* OoTaskProgressUI::GetDisplay() { return g_display.get(); }

int OoTaskProgressUI::GetLiveCount() { return g_liveCount; }

bool OoTaskProgressUI::SetValue(double value) {
  if (!waitCursor_) waitCursor_ = std::make_unique<OoWaitCursor>();
  if (!(g_display && g_display->IsCancelRequested())) value_ = value;
  if (ShouldRefresh() && g_display) {
    const double width = maximum_ - minimum_;
    // In a range of 10 to 30 the value 15 gives 5 / 20 = 0.25. A descending range works too, as
    // both differences are then negative.
    g_display->SetFraction(std::fabs(width) < kRangeTolerance ? 0.0 : (value - minimum_) / width);
  }
  // Read after the refresh, so a press recorded during it stops the task now rather than one call
  // later.
  return !(g_display && g_display->IsCancelRequested());
}

bool OoTaskProgressUI::ShouldRefresh() {
  if (!started_) {
    lastElapsedSeconds_ = 0;
    startTime_ = PerfClockNow();
    timer_.Restart();
    started_ = true;
  }
  // A task that starts while the display is already up waits 100 ms instead of 500. With a delay
  // of 0 the very first call passes, since the comparison is strict.
  const double waitMs = g_displayShown ? refreshIntervalMs_ : firstShowDelayMs_;
  if (timer_.ElapsedMilliseconds() < waitMs) return false;

  const long long elapsed = std::chrono::duration_cast<std::chrono::seconds>(PerfClockNow() - startTime_).count();
  SyncDisplay();
  if (elapsed != lastElapsedSeconds_ && g_display) {
    g_display->SetElapsedSeconds(static_cast<int>(elapsed));
    lastElapsedSeconds_ = elapsed;
  }
  timer_.Restart();
  return true;
}

void OoTaskProgressUI::SyncDisplay() {
  if (!g_displayShown) {
    g_display = CreateProgressReporter();
    // Set before the text goes out: in visual test mode SetText would otherwise call SetValue and
    // come back here.
    g_displayShown = true;
  }
  if (!g_display) return;
  if (g_display->GetMessage() != text_) SetText(text_);
  if (g_display->IsCancelEnabled() != cancelEnabled_) EnableCancel(cancelEnabled_);
  // Sent only on a difference: StoreSkipEnabled drops pending requests, so repeating the option at
  // each refresh would lose a press.
  if (g_display->IsSkipEnabled() != skipEnabled_) EnableSkip(skipEnabled_);
  if (g_display->IsBarHidden() != barHidden_) HideBar(barHidden_);
}

void OoTaskProgressUI::SetText(const std::string& text) {
  text_ = text;
  if (g_display) g_display->SetMessage(text);
  // With a first-show delay of 0 this brings the display up at once, and SyncDisplay hands it the
  // text. The task's value becomes 0 whatever its range.
  if (IsVisualTestMode() && !g_displayShown) SetValue(0.0);
}

void OoTaskProgressUI::EnableCancel(bool enable) {
  cancelEnabled_ = enable;
  if (g_display) g_display->EnableCancel(enable);
}

void OoTaskProgressUI::EnableSkip(bool enable) {
  skipEnabled_ = enable;
  if (g_display) g_display->EnableSkip(enable);
}

void OoTaskProgressUI::HideBar(bool hide) {
  barHidden_ = hide;
  if (g_display) g_display->HideBar(hide);
}

bool OoTaskProgressUI::IsCancelled() const { return g_display && g_display->IsCancelRequested(); }

bool OoTaskProgressUI::IsSkipRequested() const { return g_display && g_display->IsSkipRequested(); }

void OoTaskProgressUI::Restart() {
  // Cleared first, since SetValue keeps the old value while a cancel is pending. The elapsed time
  // runs on.
  if (g_display) g_display->ClearCancel();
  SetText(std::string());
  SetValue(minimum_);
}
