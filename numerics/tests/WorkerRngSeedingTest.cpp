// The job worker's generator is seeded once, when the worker starts.
#include <gtest/gtest.h>

#include "foundation/runtime/RunWithProgress.h"
#include "numerics/ThreadRng.h"
#include "numerics/WorkerRngSeeding.h"

#include <cstdint>
#include <random>

// Run alone in its process (as CTest runs every test), so the worker starts here.
TEST(WorkerRngSeeding, FixedSeedOnceWhenTheWorkerStarts) {
  InstallWorkerRngSeeding(true);
  std::uint32_t first = 0, second = 0, nested = 0, seedOnWorker = 0;
  RunWithProgress("", false, true, [&] {
    seedOnWorker = GetThreadRngSeed();
    first = RandomInt();
  });
  // The next job goes on with the same generator: no reseeding per job.
  RunWithProgress("", false, true, [&](bool onWorker) {
    EXPECT_TRUE(onWorker);
    second = RandomInt();
    // A nested job runs inline, on the caller's (the worker's) generator.
    RunWithProgress("", false, true, [&](bool nestedOnWorker) {
      EXPECT_FALSE(nestedOnWorker);
      nested = RandomInt();
    });
  });
  std::mt19937 reference(kProgramFixedSeed);
  EXPECT_EQ(seedOnWorker, kProgramFixedSeed);
  EXPECT_EQ(first, reference());
  EXPECT_EQ(second, reference());
  EXPECT_EQ(nested, reference());
  SetWorkerStartHook(nullptr);
}
