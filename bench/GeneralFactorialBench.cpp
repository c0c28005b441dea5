// The largest multilevel categoric factorial the builder makes: five
// categoric factors of 10 levels, one replicate, 10^5 = 100000 runs in one
// block (the design model of 1 + 5 x 9 + 10 x 81 = 856 columns fits the
// limits, so it is not trimmed).
#include "builders/driver/BuildDriver.h"
#include "builders/driver/BuilderRegistry.h"
#include "builders/plans/GeneralFactorialDesign.h"
#include "builders/driver/OoBuildContext.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignTypeDescriptor.h"
#include "factors/factor/FactorTypes.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFactors = 5;
constexpr int kLevels = 10;

}  // namespace

static void BM_GeneralFactorialBuild(benchmark::State& state) {
  OoDesign design;
  OoDesignTypeDescriptor descriptor;
  OoBuildContext context(&design, descriptor, false);
  context.studyType = kStudyFactorial;
  context.designType = kDesignFullFactorial;
  auto* builder = dynamic_cast<GeneralFactorialDesign*>(
      BuilderRegistry::Find(context, kStudyFactorial, kDesignFullFactorial, kBuilderRandomized));
  if (builder == nullptr) {
    state.SkipWithError("no multilevel categoric builder");
    return;
  }
  context.SetCurrentBuilder(builder);
  context.SetCountByKind(kFactorCategoric, kFactors);
  for (int f = 0; f < kFactors; ++f) context.CtxSetFactorLevelCount(f, kLevels);
  builder->UpdateDerived();
  RefreshDesign(context);
  for (auto _ : state) {
    builder->Build();
    benchmark::DoNotOptimize(design.GetRunCount());
  }
  state.counters["runs"] = design.GetRunCount();
}
BENCHMARK(BM_GeneralFactorialBuild)->Unit(benchmark::kMillisecond);
