#include "numerics/MatrixHeap.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

// The size of a 4,096-run model column block of 128 columns.
constexpr std::size_t kBlockBytes = std::size_t{4096} * 128 * sizeof(double);

}  // namespace

// With the settings in place a matrix-sized block is carved from the heap
// (the count of separately mapped blocks does not grow while it lives) and
// once freed its memory stays in the heap, free for the next block.
TEST(MatrixHeap, AMatrixSizedBlockComesFromTheHeapAndItsMemoryStaysThere) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator takes no heap settings";
#endif
  ASSERT_TRUE(KeepMatrixMemoryInHeap());
  const std::size_t mappedBefore = mallinfo2().hblks;
  void* block = std::malloc(kBlockBytes);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, kBlockBytes);
  EXPECT_EQ(mallinfo2().hblks, mappedBefore);
  std::free(block);
  EXPECT_GE(mallinfo2().fordblks, kBlockBytes);
}
