#include "numerics/WorkerRngSeeding.h"

#include "foundation/runtime/RunWithProgress.h"
#include "numerics/MatrixHeap.h"
#include "numerics/ThreadRng.h"

void InstallWorkerRngSeeding(bool fixedSeed) {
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
