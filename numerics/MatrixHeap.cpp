#include "numerics/MatrixHeap.h"

#include <malloc.h>

bool KeepMatrixMemoryInHeap() {
  // Each setting also stops the C library from moving the limits itself.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMatrixHeapMapBytes)) == 0) return false;
  return mallopt(M_TRIM_THRESHOLD, static_cast<int>(kMatrixHeapTrimBytes)) != 0;
}
