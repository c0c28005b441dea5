#include "numerics/MatrixHeap.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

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

namespace {

// The VmFlags line of the mapping of /proc/self/smaps that holds address.
std::string FlagsOfTheMappingHolding(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    std::uintptr_t low = 0;
    std::uintptr_t high = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> low >> dash >> high && dash == '-') {
      inside = wanted >= low && wanted < high;
    } else if (inside && line.rfind("VmFlags:", 0) == 0) {
      return line;
    }
  }
  return {};
}

}  // namespace

// The heap's first stretch is marked for huge pages ("hg" among the mapping's
// flags), so a model matrix taken from it faults in a few large pages.
TEST(MatrixHeap, AMatrixSizedBlockLiesInAStretchMarkedForHugePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator takes no heap settings";
#endif
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
    GTEST_SKIP() << "the system has no transparent huge pages";
  ASSERT_TRUE(KeepMatrixMemoryInHeap());
  void* block = std::malloc(kBlockBytes);
  ASSERT_NE(block, nullptr);
  const std::string flags = FlagsOfTheMappingHolding(static_cast<char*>(block) + kBlockBytes / 2);
  std::free(block);
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

// A worker thread keeps an arena of its own (threads that search in parallel
// do not queue for one heap's lock), and once it has asked, the block it
// takes lies in a stretch marked for huge pages as the main heap's does.
TEST(MatrixHeap, AWorkersBlockLiesInItsOwnArenaMarkedForHugePages) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer's allocator takes no heap settings";
#endif
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage/enabled"))
    GTEST_SKIP() << "the system has no transparent huge pages";
  ASSERT_TRUE(KeepMatrixMemoryInHeap());
  std::uintptr_t at = 0;
  std::uintptr_t heapEnd = 0;
  std::string flags;
  std::thread worker([&] {
    AskForHugePagesInThisThreadsHeap();
    void* block = std::malloc(kBlockBytes);
    ASSERT_NE(block, nullptr);
    at = reinterpret_cast<std::uintptr_t>(block);
    heapEnd = reinterpret_cast<std::uintptr_t>(sbrk(0));
    flags = FlagsOfTheMappingHolding(static_cast<char*>(block) + kBlockBytes / 2);
    std::free(block);
  });
  worker.join();
  EXPECT_GT(at, heapEnd);
  EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}
