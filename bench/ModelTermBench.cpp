// The cost of evaluating a model term by term at a point (the rows of the
// optimal search and of design evaluation) and of reading a model text.
#include "model/functions/OoUserModel.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Every monomial of degree 0 to 3 over n factors (a full cubic model).
OoUserModel FullCubic(int n) {
  OoUserModel model;
  for (int a = 0; a <= n; ++a)
    for (int b = a; b <= n; ++b)
      for (int c = b; c <= n; ++c) {
        OoTerm m;
        for (int f : {a, b, c})
          if (f < n) m.SetExponent(f, static_cast<short>(m.GetExponent(f) + 1));
        model.AddTerm(OoModelTerm(m));
      }
  model.SortTerms();
  return model;
}

void BM_EvaluateFullCubicModel(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const OoUserModel model = FullCubic(n);
  OoFloatArray point(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) point[static_cast<std::size_t>(i)] = -0.9 + 0.3 * i;
  OoFloatArray row(model.terms.size());
  for (auto _ : state) {
    for (std::size_t k = 0; k < model.terms.size(); ++k) row[k] = model.terms[k].Evaluate(point);
    benchmark::DoNotOptimize(row.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(model.terms.size()));
}
BENCHMARK(BM_EvaluateFullCubicModel)->Arg(4)->Arg(8);

void BM_ParseModelText(benchmark::State& state) {
  const std::string text = FullCubic(6).GetTermTexts().Join(" + ") + " + AB(A-B) + CD(C-D)^2";
  for (auto _ : state) {
    OoUserModel model(text, true);
    benchmark::DoNotOptimize(model.terms.data());
  }
}
BENCHMARK(BM_ParseModelText);

}  // namespace
