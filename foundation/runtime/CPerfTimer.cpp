/*
 * Every timer reads one shared atomic function pointer, so swapping the source also affects timers
 * already running.
 */
#include "foundation/runtime/CPerfTimer.h"

#include <atomic>

namespace {
std::atomic<PerfClockSource> g_clockSource{nullptr};
}  // namespace

PerfClockSource SetPerfClockSource(PerfClockSource source) { return g_clockSource.exchange(source); }

PerfClock::time_point PerfClockNow() {
  if (PerfClockSource source = g_clockSource.load(std::memory_order_acquire)) return source();
  return PerfClock::now();
}

double CPerfTimer::ElapsedMilliseconds() const {
  const std::chrono::duration<double, std::milli> elapsed = PerfClockNow() - start_;
  // A source swapped or set back after the start gives a negative difference, answered as 0.
  return elapsed.count() > 0.0 ? elapsed.count() : 0.0;
}
