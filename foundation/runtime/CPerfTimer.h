#pragma once
// A millisecond stopwatch over the monotonic clock, and the process-wide clock
// source it reads.  The source can be replaced (tests drive throttles and delays
// with a fake clock instead of sleeping).
#include <chrono>

using PerfClock = std::chrono::steady_clock;

// A function answering the current time.  Must be safe to call from any thread.
using PerfClockSource = PerfClock::time_point (*)();

// Installs a clock source for every timer of the process; null restores the
// steady clock.  Returns the source that was installed before (null for the
// steady clock).
PerfClockSource SetPerfClockSource(PerfClockSource source);

// The current time from the installed source.
PerfClock::time_point PerfClockNow();

class CPerfTimer {
 public:
  // Starts at once.
  CPerfTimer() : start_(PerfClockNow()) {}

  void Restart() { start_ = PerfClockNow(); }

  // Time since the last start, never negative.
  double ElapsedMilliseconds() const;
  double ElapsedSeconds() const { return ElapsedMilliseconds() / 1000.0; }

  PerfClock::time_point StartTime() const { return start_; }

 private:
  PerfClock::time_point start_;
};
