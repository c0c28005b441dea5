#include "numerics/MatrixHeap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The size of a transparent huge page on x86-64 and most other targets.
constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;
// The C library gives each thread's own arena heaps of this size, each
// aligned to it (twice its largest mapping threshold on 64-bit targets).
constexpr std::uintptr_t kThreadHeapBytes = std::uintptr_t{64} << 20;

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
  AskForHugePagesAtTheTop();
  return true;
}

void AskForHugePagesInThisThreadsHeap() {
  // A block of this thread's own arena lies in a heap aligned to its size;
  // the main heap (below the break) has its huge pages already.
  void* volatile probe = std::malloc(1);
  const auto at = reinterpret_cast<std::uintptr_t>(probe);
  std::free(probe);
  if (at == 0 || at < reinterpret_cast<std::uintptr_t>(sbrk(0))) return;
  madvise(reinterpret_cast<void*>(at & ~(kThreadHeapBytes - 1)), kThreadHeapBytes, MADV_HUGEPAGE);
}
