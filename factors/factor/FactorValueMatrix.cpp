/*
 * Lays factor values out as a matrix with one column per run and one or more rows per factor, in
 * the order of the factor list. The run list is settled first, then the row widths, so the matrix
 * gets its full size before filling starts. Categoric values may be replaced by their contrasts;
 * other values are copied as they stand.
 */
#include "factors/factor/FactorValueMatrix.h"

#include "factors/response/OoPreanalysis.h"
#include "factors/factor/OoFactor.h"
#include "foundation/values/MissingValues.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rows a factor takes in the expanded matrix.
int ExpandedRowCount(const OoFactor& f) {
  if (f.IsHeldConstant()) return 0;
  int d = 0;
  if (f.kind == kFactorCategoric)
    d = (f.IsDiscrete() || f.twoLevel) ? 1 : static_cast<int>(f.GetCodedHigh());
  else
    d = f.levelCount >= 3 ? 1 : f.levelCount - 1;
  // A numeric or mixture factor with levelCount 0 gives -1 above, which would wrap in the caller's
  // unsigned row total.
  return std::max(d, 0);
}

// Contrast column k of the level that run value v names; the missing value
// when v names no level of the matrix.
double ContrastOfRunValue(const OoFactor& f, double v, int k) {
  if (IsMissing(v)) return kMissingValue;
  const int level = f.LevelOfRunValue(v);
  // Needs f.contrasts to be set; its columns are levels and its rows are contrasts.
  const OoMatrix& m = *f.contrasts;
  if (level < 0 || level == kMissingInt || static_cast<std::uint64_t>(level) >= m.GetColumnCount() ||
      static_cast<std::uint64_t>(k) >= m.GetRowCount())
    return kMissingValue;
  return m.Get(static_cast<std::uint64_t>(level), static_cast<std::uint64_t>(k));
}

}  // namespace

OoMatrix BuildFactorValueMatrix(const std::vector<std::shared_ptr<OoFactor>>& factors, const OoPreanalysis* rows,
                                bool sorted, bool expandCategoric) {
  if (factors.empty()) return OoMatrix();

  // The run behind each column.
  std::vector<int> runs;
  // Without a preanalysis the first factor's run count sets the columns, so the other factors need
  // at least as many run values.
  if (rows == nullptr) {
    const int n = static_cast<int>(factors.front()->RunValues().size());
    runs.resize(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) runs[static_cast<std::size_t>(j)] = j;
  } else if (sorted) {
    const OoIndex order = rows->GetUsedRunsInRunOrder();
    runs.assign(order.begin(), order.end());
  } else {
    const int n = std::max(rows->usedRunCount, 0);
    runs.resize(static_cast<std::size_t>(n));
    for (int j = 0; j < n; ++j) runs[static_cast<std::size_t>(j)] = rows->GetUsedRun(j);
  }

  std::vector<int> widths;
  std::uint64_t rowCount = 0;
  for (const auto& f : factors) {
    widths.push_back(ExpandedRowCount(*f));
    rowCount += expandCategoric ? static_cast<std::uint64_t>(widths.back()) : 1;
  }

  OoMatrix matrix(runs.size(), rowCount);
  std::uint64_t p = 0;
  for (std::size_t i = 0; i < factors.size(); ++i) {
    const OoFactor& f = *factors[i];
    const int d = widths[i];
    // A two-level categoric factor is coded even without expansion, since its single contrast fits
    // the one row reserved.
    const bool contrastRows = f.kind == kFactorCategoric && ((!f.IsDiscrete() && expandCategoric) || f.twoLevel);
    // An expanded factor without rows (held constant) writes nothing.
    const bool writes = !expandCategoric || d > 0;
    for (std::size_t j = 0; j < runs.size() && writes; ++j) {
      const double v = f.RunValues().at(static_cast<std::size_t>(runs[j]));
      if (contrastRows) {
        for (int k = 0; k < d; ++k) matrix.Set(j, p + static_cast<std::uint64_t>(k), ContrastOfRunValue(f, v, k));
      } else {
        matrix.Set(j, p, v);
      }
    }
    // Must advance exactly as rowCount was summed: expanded widths 1, 0, 3 start at rows 0, 1, 1.
    p += expandCategoric ? static_cast<std::uint64_t>(d) : 1;
  }
  return matrix;
}
