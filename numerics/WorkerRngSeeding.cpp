#include "numerics/WorkerRngSeeding.h"

#include "foundation/runtime/RunWithProgress.h"
#include "numerics/MatrixHeap.h"
#include "numerics/ThreadRng.h"

#include <functional>

void InstallWorkerRngSeeding(bool fixedSeed) {
  // Jobs run inline draw from the worker's generator, kept aside between jobs
  // (the start hook seeds it before the first).
  SetInlineJobRunner([](const std::function<void()>& job) {
    static SpareThreadRng workerRng;
    SwapThreadRng(workerRng);
    struct SwapBack {
      ~SwapBack() { SwapThreadRng(workerRng); }
    } back;
    job();
  });
  if (fixedSeed)
    SetWorkerStartHook([] {
      AskForHugePagesInThisThreadsHeap();
      SeedThreadRng(kProgramFixedSeed);
    });
  else
    SetWorkerStartHook([] {
      AskForHugePagesInThisThreadsHeap();
      ReseedThreadRngRandom();
    });
}
