/*
 * Holds one process-wide flag, off at start, whose relaxed accesses order no other memory.
 */
#include "foundation/runtime/UnitTestMode.h"

#include <atomic>

namespace {
std::atomic<bool> unitTestMode{false};
}

bool IsUnitTestMode() { return unitTestMode.load(std::memory_order_relaxed); }

void SetUnitTestMode(bool on) { unitTestMode.store(on, std::memory_order_relaxed); }
