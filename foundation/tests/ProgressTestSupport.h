#pragma once
// Test doubles for the progress tests: a clock the test moves by hand and a
// display that records what it is told.
#include "foundation/runtime/CPerfTimer.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/VisualTestMode.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace progress_test {

// A clock that stands still until the test moves it.
struct FakeClock {
  static inline std::atomic<std::int64_t> nowMs{1'000'000};
  static PerfClock::time_point Now() { return PerfClock::time_point(std::chrono::milliseconds(nowMs.load())); }
  static void Advance(std::int64_t ms) { nowMs += ms; }
};

// Everything the recording displays were told, in order, from any thread.
struct DisplayLog {
  std::mutex mutex;
  int created = 0;
  int destroyed = 0;
  std::vector<double> fractions;
  std::vector<std::string> messages;
  std::vector<int> elapsedSeconds;
  // Called (outside the lock) at the start of every SetFraction, on the thread
  // that drives the display.
  std::function<void(OoProgressInterface&)> onFraction;

  void Clear() {
    std::lock_guard lock(mutex);
    created = destroyed = 0;
    fractions.clear();
    messages.clear();
    elapsedSeconds.clear();
    onFraction = nullptr;
  }
  int Created() {
    std::lock_guard lock(mutex);
    return created;
  }
  int Destroyed() {
    std::lock_guard lock(mutex);
    return destroyed;
  }
  std::vector<double> Fractions() {
    std::lock_guard lock(mutex);
    return fractions;
  }
  std::vector<std::string> Messages() {
    std::lock_guard lock(mutex);
    return messages;
  }
  std::vector<int> Elapsed() {
    std::lock_guard lock(mutex);
    return elapsedSeconds;
  }
  bool HasMessage(const std::string& text) {
    std::lock_guard lock(mutex);
    for (const std::string& m : messages)
      if (m == text) return true;
    return false;
  }
  bool HasFraction(double value) {
    std::lock_guard lock(mutex);
    for (double f : fractions)
      if (f == value) return true;
    return false;
  }
};

inline DisplayLog& Log() {
  static DisplayLog log;
  return log;
}

class RecordingDisplay : public OoProgressInterface {
 public:
  RecordingDisplay() {
    std::lock_guard lock(Log().mutex);
    ++Log().created;
  }
  ~RecordingDisplay() override {
    std::lock_guard lock(Log().mutex);
    ++Log().destroyed;
  }
  bool SetFraction(double fraction) override {
    std::function<void(OoProgressInterface&)> hook;
    {
      std::lock_guard lock(Log().mutex);
      hook = Log().onFraction;
    }
    if (hook) hook(*this);
    std::lock_guard lock(Log().mutex);
    Log().fractions.push_back(fraction);
    return true;
  }
  void SetMessage(const std::string& text) override {
    StoreMessage(text);
    std::lock_guard lock(Log().mutex);
    Log().messages.push_back(text);
  }
  void SetElapsedSeconds(int seconds) override {
    std::lock_guard lock(Log().mutex);
    Log().elapsedSeconds.push_back(seconds);
  }
  void WaitForClose() override {}
  void EnableSkip(bool enable) override { StoreSkipEnabled(enable); }
  void EnableCancel(bool enable) override { StoreCancelEnabled(enable); }
  void HideBar(bool hide) override { StoreBarHidden(hide); }
};

// A wait cursor that is either the arrow (1) or the hourglass (99).
struct CursorState {
  static inline int current = 1;
  static inline int shows = 0;
};

// Waits up to ten seconds for a condition another thread makes true.
template <typename Predicate>
bool WaitUntil(Predicate predicate) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!predicate()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Moves the fake clock on by stepMs every millisecond of real time until a
// condition another thread makes true holds (ten seconds at most), as if time
// went by quickly.
template <typename Predicate>
bool RunClockUntil(Predicate predicate, std::int64_t stepMs = 50) {
  return WaitUntil([&] {
    if (predicate()) return true;
    FakeClock::Advance(stepMs);
    return false;
  });
}

// Installs the fake clock, the recording display and the cursor hooks, and
// puts them (and the job state) back afterwards.
class ProgressTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log().Clear();
    CursorState::current = 1;
    CursorState::shows = 0;
    previousClock_ = SetPerfClockSource(&FakeClock::Now);
    previousFactory_ = SetProgressReporterFactory([] { return std::make_unique<RecordingDisplay>(); });
    previousCursor_ = SetWaitCursorHooks({[] {
                                            ++CursorState::shows;
                                            return static_cast<std::intptr_t>(std::exchange(CursorState::current, 99));
                                          },
                                          [](std::intptr_t saved) { CursorState::current = static_cast<int>(saved); }});
    SetVisualTestMode(false);
    SetCancelRequested(false);
    TakeProgressMessage();
  }
  void TearDown() override {
    SetVisualTestMode(false);
    SetCancelRequested(false);
    SetJobRunning(false);
    TakeProgressMessage();
    SetWaitCursorHooks(previousCursor_);
    SetProgressReporterFactory(previousFactory_);
    SetPerfClockSource(previousClock_);
    Log().Clear();
  }

 private:
  PerfClockSource previousClock_ = nullptr;
  ProgressReporterFactory previousFactory_;
  WaitCursorHooks previousCursor_;
};

}  // namespace progress_test
