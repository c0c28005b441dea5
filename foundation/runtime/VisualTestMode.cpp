/*
 * Holds one process-wide flag, off at start, that threads may share without locking.
 */
#include "foundation/runtime/VisualTestMode.h"

#include <atomic>

namespace {
std::atomic<bool> g_visualTestMode{false};
}  // namespace

bool IsVisualTestMode() { return g_visualTestMode.load(); }

void SetVisualTestMode(bool on) { g_visualTestMode.store(on); }
