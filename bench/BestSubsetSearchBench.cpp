// The best-subset search over the 15 terms of the two-factor-interaction
// model of a 2^5 factorial (32 runs, intercept forced), on a seeded random
// response with a few active effects: its time and its number of Advance
// steps.
#include "analysis/selection/BestSubsetSearch.h"
#include "model/terms/OoModelTerm.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kFactors = 5;
// One run for each combination of levels, so the bits of a run index are the factor levels. With 6
// factors there would be 64 runs and 21 terms.
constexpr int kRuns = 1 << kFactors;

// Bit c - 'A' of the run index gives a letter's level, and the letters' levels are multiplied. Run
// 5 (binary 00101) has A and C high and B low, so "AC" is 1 and "AB" is -1.
arma::vec TermColumn(const std::string& text) {
  arma::vec column(kRuns, arma::fill::ones);
  for (int r = 0; r < kRuns; ++r)
    for (const char c : text) column[r] *= ((r >> (c - 'A')) & 1) ? 1.0 : -1.0;
  return column;
}

std::shared_ptr<OoXRegressData> TwoFactorInteractionData() {
  std::vector<std::string> terms;
  for (int i = 0; i < kFactors; ++i) terms.emplace_back(1, static_cast<char>('A' + i));
  for (int i = 0; i < kFactors; ++i)
    for (int j = i + 1; j < kFactors; ++j)
      terms.push_back(std::string{static_cast<char>('A' + i), static_cast<char>('A' + j)});

  // The fixed seed repeats the response from one execution to the next. The normal draws may
  // differ between standard libraries, so step counts compare only within one.
  std::mt19937 generator(11);
  std::normal_distribution<double> normal;
  arma::vec y = 3.0 * TermColumn("A") + 2.0 * TermColumn("C") + 1.5 * TermColumn("AC") + TermColumn("D");
  for (double& v : y) v += normal(generator);
  // Centring takes out the mean, which makes the plain sum of squares of y the total about the
  // mean, with kRuns - 1 = 31 degrees of freedom.
  y -= arma::mean(y);

  OoFloatArray response(y.n_elem);
  std::copy(y.begin(), y.end(), response.begin());
  auto data = std::make_shared<OoXRegressData>(&response);
  arma::mat x(kRuns, terms.size() + 1);
  x.col(0).ones();
  data->terms.push_back(std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermIntercept), 0, 1));
  data->terms.back()->forced = true;
  // Column 0 belongs to the intercept, so term j takes column j + 1 and passes that same number to
  // its OoRegressionTerm; the two must stay in step.
  for (std::size_t j = 0; j < terms.size(); ++j) {
    x.col(j + 1) = TermColumn(terms[j]);
    data->terms.push_back(
        std::make_shared<OoRegressionTerm>(OoModelTerm(terms[j]), static_cast<std::int64_t>(j + 1), 1));
  }
  data->X = OoColumnIndexedMatrix(x);
  return data;
}

void BM_BestSubsetSearchTwoFactorInteractions(benchmark::State& state) {
  const std::shared_ptr<OoXRegressData> data = TwoFactorInteractionData();
  const arma::vec y(data->response.data(), data->response.size());
  const OoSumSquares total(arma::accu(arma::square(y)), kRuns - 1);
  const SelectionLogCallback quiet = [](const std::string&, bool, bool) {};
  std::int64_t steps = 0;
  for (auto _ : state) {
    // Made inside the timed loop, so its construction counts in the time; the data behind it is
    // shared by all iterations. The count is assigned, not summed, so the counter reports the last
    // search.
    BestSubsetContext context{data};
    benchmark::DoNotOptimize(BestSubsetSearch(context, total, OoSumSquares(), true, nullptr, quiet));
    steps = context.advanceCount;
  }
  state.counters["advance_steps"] = static_cast<double>(steps);
}
BENCHMARK(BM_BestSubsetSearchTwoFactorInteractions)->Unit(benchmark::kMillisecond);

}  // namespace
