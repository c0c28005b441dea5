// The size guard of the design model: its model matrix over the design's runs
// must fit into memory and into the column count a matrix may have.
#include "document/study/OoDocument.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include <algorithm>

namespace {

// The model matrix of the design model stays below this many bytes of
// doubles and columns.
constexpr long long kDesignModelByteLimit = 1024000000LL;
constexpr int kDesignModelColumnLimit = 32766;

// A component crossed with one process factor: degree 2, exactly two factors,
// one of them a component (position below c).
bool IsComponentProcessTerm(const OoModelTerm& term, int componentCount) {
  if (term.GetDegree() != 2 || term.GetFactorCount() != 2) return false;
  int components = 0;
  int others = 0;
  for (int f = 0; f <= term.GetLastFactor(); ++f) {
    if (!term.UsesFactor(f)) continue;
    if (f < componentCount)
      ++components;
    else
      ++others;
  }
  return components == 1 && others == 1;
}

}  // namespace

int DesignModelColumnLimit(int runCount) {
  const long long perColumn = std::max(1LL, 8LL * std::max(0, runCount));
  return static_cast<int>(std::min<long long>(kDesignModelByteLimit / perColumn, kDesignModelColumnLimit));
}

int TrimDesignModel(OoUserModel& model, const OoModelSpace& space, int columns, int limit, int componentCount,
                    int factorCount) {
  const bool protectCrossTerms = componentCount > 0 && componentCount < factorCount;
  while (columns > limit) {
    if (model.GetMaxDegree(true) < 2) break;
    bool removed = false;
    for (int i = model.GetTermCount() - 1; i >= 0; --i) {
      const OoModelTerm& term = model.GetTerm(i);
      if (term.GetDegree() == 1) break;
      if (IsInCombinedModel(term)) continue;
      if (protectCrossTerms && IsComponentProcessTerm(term, componentCount)) continue;
      const OoModelTerm copy = term;
      columns -= space.GetTermColumnCount(copy);
      model.RemoveTerm(copy);
      removed = true;
      break;
    }
    // A pass that removes nothing would repeat itself for ever: keep the
    // model as it stands.
    if (!removed) break;
  }
  return columns;
}
