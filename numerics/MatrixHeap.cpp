#include "numerics/MatrixHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The size of a transparent huge page on x86-64 and most other targets.
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

// Grows the heap's top by kMatrixHeapPadBytes now (a block taken and given
// back at once, which stays free in the heap) and asks the system to back
// that untouched stretch by huge pages: a model matrix then faults in a few
// pages of 2 MiB instead of hundreds of 4 KiB ones. Best effort; the heap
// works the same when the system says no.
void AskForHugePagesAtTheTop() {
  if (mallopt(M_TOP_PAD, static_cast<int>(kMatrixHeapPadBytes)) == 0) return;
  const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // Kept in a volatile so that the compiler does not drop the pair.
  void* volatile grow = std::malloc(kHugePageBytes);
  std::free(grow);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t last = end & ~(kHugePageBytes - 1);
  if (start == static_cast<std::uintptr_t>(-1) || last <= first) return;
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

bool KeepMatrixMemoryInHeap() {
  // Each setting also stops the C library from moving the limits itself.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMatrixHeapMapBytes)) == 0) return false;
  if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(kMatrixHeapTrimBytes)) == 0) return false;
  // The worker threads that analyse allocate from the same heap rather than
  // from arenas of their own, whose memory is neither kept nor in huge pages.
  if (mallopt(M_ARENA_MAX, 1) == 0) return false;
  AskForHugePagesAtTheTop();
  return true;
}
