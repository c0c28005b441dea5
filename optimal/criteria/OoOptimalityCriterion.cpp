/*
 * Supplies the fallback behaviour that criterion kinds inherit unless they override it. Swaps of
 * blocks or of factor settings become a pair of replacement model rows priced together by
 * TwoRowExchangeValue, since pricing the rows one at a time would miss their interaction. The
 * batch methods loop over the kind's own single-change values, and BestExchange scans whatever
 * ExchangeValues produced. The design itself is only read here.
 */
#include "optimal/criteria/OoOptimalityCriterion.h"

#include "optimal/search/OoCandidateWorkMatrix.h"

#include <algorithm>

double OoOptimalityCriterion::GroupSwapValue(const OoWorkMatrix& /*wm*/, int /*a*/, int /*b*/) {
  return NoChangeValue();
}

double OoOptimalityCriterion::CoordinateSwapValue(const OoWorkMatrix& wm, int a, int b, int factor) {
  OoFloatArray pointA = wm.GetPoint(a);
  OoFloatArray pointB = wm.GetPoint(b);
  std::swap(pointA[static_cast<std::size_t>(factor)], pointB[static_cast<std::size_t>(factor)]);
  return TwoRowExchangeValue(wm, a, b, wm.ModelRowOf(pointA, -1), wm.ModelRowOf(pointB, -1));
}

double OoOptimalityCriterion::BlockSwapValue(const OoWorkMatrix& wm, int a, int b) {
  const int blockA = wm.GetBlockOfRow(a);
  const int blockB = wm.GetBlockOfRow(b);
  // The no-change value of the kind (1 only for D).
  if (blockA == blockB) return NoChangeValue();
  arma::vec rowA = wm.GetModelRow(a);
  arma::vec rowB = wm.GetModelRow(b);
  const arma::vec codeA = wm.BlockCode(blockA);
  const arma::vec codeB = wm.BlockCode(blockB);
  // Block entries lead the model row, so overwriting the head moves a run to the other block and
  // leaves its factor terms alone. With an empty code both rows stay as they are.
  if (codeA.n_elem > 0) {
    rowA.head(codeB.n_elem) = codeB;
    rowB.head(codeA.n_elem) = codeA;
  }
  return TwoRowExchangeValue(wm, a, b, rowA, rowB);
}

void OoOptimalityCriterion::RemovalValues(const OoWorkMatrix& wm, int firstRow, std::vector<double>& values) {
  // Entries are indexed by row number, so skipped rows keep their slots. A negative firstRow
  // starts at row 0; one past the last row leaves every entry invalid.
  values.assign(static_cast<std::size_t>(wm.GetRowCount()), kInvalidCriterionValue);
  for (int i = std::max(firstRow, 0); i < wm.GetRowCount(); ++i)
    values[static_cast<std::size_t>(i)] = RemovalValue(wm, i);
}

void OoOptimalityCriterion::AdditionValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands,
                                           std::vector<double>& values) {
  values.resize(static_cast<std::size_t>(cands.GetCandidateCount()));
  for (int j = 0; j < cands.GetCandidateCount(); ++j)
    values[static_cast<std::size_t>(j)] = AdditionValue(wm, cands, j, -1);
}

void OoOptimalityCriterion::ExchangeValues(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                           std::vector<double>& /*additions*/, std::vector<double>& values) {
  values.resize(static_cast<std::size_t>(cands.GetCandidateCount()));
  for (int j = 0; j < cands.GetCandidateCount(); ++j)
    values[static_cast<std::size_t>(j)] = ExchangeValue(wm, cands, row, j, 0);
}

int OoOptimalityCriterion::BestExchange(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                        const int* blocks, int block, double threshold, std::vector<double>& additions,
                                        std::vector<double>& values, double& value) {
  ExchangeValues(wm, cands, row, additions, values);
  int chosen = -1;
  double best = threshold;
  const double tolerance = GetTolerance();
  const int count = std::min(cands.GetCandidateCount(), static_cast<int>(values.size()));
  for (int j = 0; j < count; ++j) {
    const double e = values[static_cast<std::size_t>(j)];
    // The bar rises with each choice: from threshold 0 and tolerance 3e-12, values 5e-12, 7e-12,
    // 9e-12 choose the first, skip the second (not above 8e-12) and end on the third. Ties
    // therefore keep the earlier candidate, and a NaN is never chosen.
    if (e > best + tolerance && (blocks == nullptr || blocks[j] == block) && e != kInvalidCriterionValue) {
      chosen = j;
      best = e;
    }
  }
  // When nothing qualifies this is the threshold itself, so callers must test the returned index.
  value = best;
  return chosen;
}

// Both distance kinds share one name, so use GetKind to tell them apart; an unknown kind gives an
// empty string.
std::string OoOptimalityCriterion::GetName() const {
  switch (GetKind()) {
    case kCriterionD:
      return "D-optimal";
    case kCriterionDistance:
    case kCriterionModifiedDistance:
      return "Distance";
    case kCriterionA:
      return "A-optimal";
    case kCriterionI:
      return "I-optimal";
    default:
      return "";
  }
}

bool OoOptimalityCriterion::ExchangeValuesOfDifferences(const OoWorkMatrix&, int, const arma::uword*, std::size_t,
                                                        const double*, std::size_t, std::vector<double>&,
                                                        std::vector<double>&) {
  return false;
}

// Leaves both output vectors untouched, so their contents mean nothing after false.
bool OoOptimalityCriterion::LastPricedDifferences(const OoWorkMatrix&, const OoCandidateWorkMatrix&, int,
                                                  std::vector<arma::uword>&, std::vector<double>&) const {
  return false;
}
