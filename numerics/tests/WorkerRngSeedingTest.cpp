// The job worker's generator is seeded once, when the worker starts.
#include <gtest/gtest.h>

#include "foundation/runtime/RunWithProgress.h"
#include "numerics/ThreadRng.h"
#include "numerics/WorkerRngSeeding.h"

#include <cstdint>
#include <random>
#include <thread>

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

// Jobs run inline (a script run without windows) draw what they would draw on
// the worker: the worker's generator, seeded 2100 once and carried from job to
// job, while the calling thread's own draws go on from its own seed.
TEST(WorkerRngSeeding, InlineJobsDrawFromTheWorkersGenerator) {
  InstallWorkerRngSeeding(true);
  SetJobsRunInline(true);
  SeedThreadRng(5);
  const std::thread::id caller = std::this_thread::get_id();
  std::uint32_t own[3] = {}, jobs[3] = {};
  std::uint32_t seedInJob = 0;
  own[0] = RandomInt();
  RunWithProgress("", false, true, [&](bool onWorker) {
    EXPECT_FALSE(onWorker);
    EXPECT_EQ(std::this_thread::get_id(), caller);
    seedInJob = GetThreadRngSeed();
    jobs[0] = RandomInt();
  });
  own[1] = RandomInt();
  RunWithProgress("", false, true, [&] {
    jobs[1] = RandomInt();
    RunWithProgress("", false, true, [&] { jobs[2] = RandomInt(); });
  });
  own[2] = RandomInt();
  std::mt19937 jobReference(kProgramFixedSeed);
  std::mt19937 ownReference(5);
  EXPECT_EQ(seedInJob, kProgramFixedSeed);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(jobs[k], jobReference()) << k;
    EXPECT_EQ(own[k], ownReference()) << k;
  }
  EXPECT_EQ(GetThreadRngSeed(), 5u);
  SetJobsRunInline(false);
  SetInlineJobRunner(nullptr);
  SetWorkerStartHook(nullptr);
}
