// Block-diagonal products, Cholesky factor updates and the thread generator.
#include "numerics/CholeskyFactor.h"
#include "numerics/ThreadRng.h"
#include "numerics/block_mat.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A split-plot variance matrix: 16 whole plots of 8 runs, and a model matrix.
block_mat VarianceMatrix(bool constantBlocks) {
  block_mat V = block_mat::Uniform(8, 16, 0.7);
  // Without the added diagonal a block is 0.7 throughout, which has rank one and no inverse. With
  // it the block holds 1.7 on the diagonal and 0.7 elsewhere, as BM_BlockInverse needs.
  if (!constantBlocks) {
    V.AddToDiagonal(1.0);
  }
  return V;
}

}  // namespace

static void BM_BlockTimesDense(benchmark::State& state) {
  const block_mat V = VarianceMatrix(state.range(0) != 0);
  arma::arma_rng::set_seed(1);
  const arma::mat X(V.Columns(), 20, arma::fill::randu);
  for (auto _ : state) {
    arma::mat product = V.TimesDense(X);
    benchmark::DoNotOptimize(product.memptr());
  }
}
BENCHMARK(BM_BlockTimesDense)->Arg(1)->Arg(0);

static void BM_DenseTimesDenseForComparison(benchmark::State& state) {
  // Expanded before the loop, so only the multiplication is timed. The same seed and shape give
  // the X of BM_BlockTimesDense, whose Arg(0) case is the one to compare with.
  const arma::mat V = VarianceMatrix(false).ToDense();
  arma::arma_rng::set_seed(1);
  const arma::mat X(V.n_cols, 20, arma::fill::randu);
  for (auto _ : state) {
    arma::mat product = V * X;
    benchmark::DoNotOptimize(product.memptr());
  }
}
BENCHMARK(BM_DenseTimesDenseForComparison);

static void BM_BlockInverse(benchmark::State& state) {
  const block_mat V = VarianceMatrix(false);
  for (auto _ : state) {
    block_mat inverse = V.Inverse();
    benchmark::DoNotOptimize(inverse.Blocks().data());
  }
}
BENCHMARK(BM_BlockInverse);

// Adding one point to a factored information matrix, by rotations or by
// factoring again.
static void BM_CholeskyUpdate(benchmark::State& state) {
  const auto n = static_cast<arma::uword>(state.range(0));
  arma::arma_rng::set_seed(2);
  // Four times as many rows as columns gives X'X full rank for random entries, which the Cholesky
  // factorization needs.
  const arma::mat X(4 * n, n, arma::fill::randu);
  const arma::mat R0 = arma::chol(X.t() * X, "upper");
  const arma::vec x(n, arma::fill::randu);
  for (auto _ : state) {
    // The update changes R in place, so each iteration starts from a new copy; otherwise x would
    // be added again and again. The copy counts in the time.
    arma::mat R = R0;
    CholeskyUpdate(R, x);
    benchmark::DoNotOptimize(R.memptr());
  }
}
BENCHMARK(BM_CholeskyUpdate)->Arg(10)->Arg(40);

static void BM_CholeskyRefactor(benchmark::State& state) {
  const auto n = static_cast<arma::uword>(state.range(0));
  // Same seed and same order of draws as BM_CholeskyUpdate, so both arrive at the factor of the
  // same matrix, X'X + xx'.
  arma::arma_rng::set_seed(2);
  const arma::mat X(4 * n, n, arma::fill::randu);
  const arma::mat A = X.t() * X;
  const arma::vec x(n, arma::fill::randu);
  for (auto _ : state) {
    // Forming the sum is timed together with the factorization.
    arma::mat R = arma::chol(A + x * x.t(), "upper");
    benchmark::DoNotOptimize(R.memptr());
  }
}
BENCHMARK(BM_CholeskyRefactor)->Arg(10)->Arg(40);

static void BM_RandomNormal(benchmark::State& state) {
  // Seeded once, before the loop, so the iterations draw successive values of one sequence and the
  // seeding is not timed.
  SeedThreadRng(2100);
  for (auto _ : state) {
    benchmark::DoNotOptimize(RandomNormal(0.0, 1.0));
  }
}
BENCHMARK(BM_RandomNormal);
