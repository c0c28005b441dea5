// The linear program and the Nelder-Mead minimiser at the sizes the design and
// optimization code use them.
#include "factors/constraints/OoConstraint.h"
#include "factors/constraints/OoLinearProgram.h"
#include "numerics/OoNelderMead.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A mixture of n components with limits and one multi-component constraint:
// the feasible range of every component, as the vertex computations need it.
std::vector<OoConstraint> MixtureRegion(int n) {
  std::vector<OoConstraint> constraints;
  OoConstraint sum;
  // Every component gets weight 1, so the equality makes the components add up to 1.
  for (int j = 0; j < n; ++j) sum.SetCoefficient(static_cast<std::size_t>(j), 1.0);
  sum.SetEqualTo(1.0);
  constraints.push_back(sum);
  for (int j = 0; j < n; ++j) {
    OoConstraint low, high;
    low.SetCoefficient(static_cast<std::size_t>(j), 1.0);
    // The lower limits cycle through 0, 0.02 and 0.04. Where j % 3 is 0, the limit of 0 still goes
    // in as a constraint of its own, so the region always has 2n + 2 constraints: 10 for n = 4, 26
    // for n = 12.
    low.SetAtLeast(0.02 * (j % 3));
    high.SetCoefficient(static_cast<std::size_t>(j), 1.0);
    high.SetAtMost(0.4 + 0.05 * (j % 4));
    constraints.push_back(low);
    constraints.push_back(high);
  }
  OoConstraint mixed;
  // Only even components take part, with weights that grow with j: for n = 4 this reads x0 + 1.2
  // x2 <= 0.7.
  for (int j = 0; j < n; j += 2) mixed.SetCoefficient(static_cast<std::size_t>(j), 1.0 + 0.1 * j);
  mixed.SetAtMost(0.7);
  constraints.push_back(mixed);
  return constraints;
}

void BM_MixtureRanges(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<OoConstraint> constraints = MixtureRegion(n);
  std::vector<int> variables(static_cast<std::size_t>(n));
  // The identity list makes position k of an objective stand for component k.
  for (int j = 0; j < n; ++j) variables[static_cast<std::size_t>(j)] = j;
  for (auto _ : state) {
    // Built inside the timed loop, so set-up counts once per iteration and is shared by the 2n
    // solves that follow.
    OoLinearProgram lp(constraints, variables);
    for (int k = 0; k < n; ++k) {
      // Optimizing +x_k and then -x_k reaches both ends of the component's range.
      for (double sense : {1.0, -1.0}) {
        OoFloatArray objective(static_cast<std::size_t>(n), 0.0);
        objective[static_cast<std::size_t>(k)] = sense;
        benchmark::DoNotOptimize(lp.Solve(objective).GetSolution());
      }
    }
  }
}
BENCHMARK(BM_MixtureRanges)->Arg(4)->Arg(12);

class Rosenbrock : public OoOptimizable {
 public:
  explicit Rosenbrock(int n) : n_(n) {}
  double Objective(const IRealArray& x) override {
    double f = 0.0;
    // Sums over neighbouring pairs, so fewer than two variables give 0. The minimum is 0 with
    // every x at 1; at the benchmark's start of all -1 each pair adds 100 * 4 + 4 = 404.
    for (int i = 0; i + 1 < n_; ++i) {
      const double a = x.ValueAt(i + 1) - x.ValueAt(i) * x.ValueAt(i);
      const double b = 1.0 - x.ValueAt(i);
      f += 100.0 * a * a + b * b;
    }
    return f;
  }
  int GetVariableCount() const override { return n_; }
  void GetBounds(int, double& low, double& high) const override {
    // The box holds both the start at -1 and the minimum at 1.
    low = -2.0;
    high = 2.0;
  }
  void ApplyConstraints(IRealArray&) override {}
  double GetTolerance() const override { return 1e-6; }
  int GetMaxIterations() const override { return 5000; }
  std::string GetVariableName(int i) const override { return std::string(1, static_cast<char>('A' + i)); }

 private:
  int n_;
};

void BM_NelderMeadRosenbrock(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Rosenbrock f(n);
  OoNelderMead minimiser(f);
  OoFloatArray start(static_cast<std::size_t>(n), -1.0);
  OoFloatArray result;
  for (auto _ : state) {
    // Both flags are set afresh in each iteration, so every run begins from the same state.
    bool alwaysDouble = false;
    bool stop = true;  // never ask: end at the evaluation limit
    benchmark::DoNotOptimize(minimiser.Minimize(start, result, alwaysDouble, stop));
  }
}
BENCHMARK(BM_NelderMeadRosenbrock)->Arg(2)->Arg(5);

}  // namespace
