#include "numerics/WorkerRngSeeding.h"

#include "foundation/runtime/RunWithProgress.h"
#include "numerics/ThreadRng.h"

void InstallWorkerRngSeeding(bool fixedSeed) {
  if (fixedSeed)
    SetWorkerStartHook([] { SeedThreadRng(kProgramFixedSeed); });
  else
    SetWorkerStartHook([] { ReseedThreadRngRandom(); });
}
