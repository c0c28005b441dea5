/*
 * Measures how well a design's rows are spread and prices single-row trials from the same
 * distances. Refresh fills the per-row arrays through FindNearest, then UpdateValue reduces them
 * to one value and stamps it with the work matrix's version. Replacement trials subtract the row's
 * stored distance from the trial point's, so they refresh before reading the arrays. The modified
 * form then combines the distance with variances from the base class.
 */
#include "optimal/criteria/OoDistanceOptimality.h"

#include "optimal/search/OoCandidateWorkMatrix.h"

namespace {

bool IsInvalid(double value) { return value == kInvalidCriterionValue; }

}  // namespace

OoDistanceOptimality::OoDistanceOptimality(bool modified, bool lackOfFit)
    : m_modified(modified), m_lackOfFit(lackOfFit) {}

std::string OoDistanceOptimality::GetName() const {
  return m_lackOfFit ? "Lack of Fit" : OoOptimalityCriterion::GetName();
}

// The copy takes the distance arrays and the version stamp along, so a clone used at the same work
// matrix version has nothing to rebuild.
std::unique_ptr<OoOptimalityCriterion> OoDistanceOptimality::Clone() const {
  return std::make_unique<OoDistanceOptimality>(*this);
}

void OoDistanceOptimality::FindNearest(const OoWorkMatrix& wm, int row) {
  int index = -1;
  const std::size_t i = static_cast<std::size_t>(row);
  m_distances[i] = wm.NearestOtherRow(row, index);
  m_nearest[i] = index < 0 ? kNoNeighbour : static_cast<std::uint64_t>(index);
}

// Call this only once the distances are up to date: the stamp at the end makes later Refresh calls
// skip the rebuild. With a tolerance far below 1, free-row distances 0, 4 and 2.25 give 2.25.
void OoDistanceOptimality::UpdateValue(const OoWorkMatrix& wm) {
  m_value = kLargestCriterionValue;
  for (int row = wm.GetFixedRowCount(); row < wm.GetRowCount(); ++row) {
    const double d = m_distances[static_cast<std::size_t>(row)];
    if (d > kCriterionTolerance && d < m_value) m_value = d;
  }
  m_valueVersion = wm.GetVersion();
}

bool OoDistanceOptimality::Refresh(const OoWorkMatrix& wm, bool force) {
  // Runs before the version test because the dispersion matrix has its own state. If it throws,
  // the distances and their stamp stay as they were.
  if (m_modified) OoQROptimality::Refresh(wm, force);
  if (!force && m_valueVersion == wm.GetVersion()) return false;
  const std::size_t n = static_cast<std::size_t>(wm.GetRowCount());
  // Fixed rows get no distance of their own.
  m_distances.assign(n, 0.0);
  // Fixed rows keep kNoNeighbour, so OnRowRemoved never finds one whose neighbour has gone.
  m_nearest.assign(n, kNoNeighbour);
  for (int row = wm.GetFixedRowCount(); row < wm.GetRowCount(); ++row) FindNearest(wm, row);
  UpdateValue(wm);
  return true;
}

double OoDistanceOptimality::Evaluate(const OoWorkMatrix& wm, bool /*refresh*/) {
  Refresh(wm, false);
  return m_value;
}

double OoDistanceOptimality::TwoRowExchangeValue(const OoWorkMatrix& /*wm*/, int /*a*/, int /*b*/,
                                                 const arma::vec& /*ya*/, const arma::vec& /*yb*/) {
  return kLargestCriterionValue;
}

double OoDistanceOptimality::CoordinateSwapValue(const OoWorkMatrix& /*wm*/, int /*a*/, int /*b*/, int /*factor*/) {
  return kLargestCriterionValue;
}

double OoDistanceOptimality::ModifiedValue(const OoWorkMatrix& wm, int row, const arma::vec& y, double diff) {
  const arma::vec x = wm.GetModelRow(row);
  const double e = CrossVariance(wm, x, y);
  const double dy = Variance(wm, y);
  const double di = Variance(wm, x);
  if (IsInvalid(e) || IsInvalid(dy) || IsInvalid(di)) return kInvalidCriterionValue;
  // Equals (1 + dy)(1 - di) + e * e. With di = 0.4, dy = 1 and e = 0.5, g is 1.45; a diff of 0.15
  // then gives 0.8.
  const double g = e * e - di * dy + (dy - di + 1.0);
  if (g < 1.0 || diff < 0.0) return kInvalidCriterionValue;
  return (g + diff) / 2.0;
}

double OoDistanceOptimality::CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) {
  Refresh(wm, false);
  OoFloatArray point = wm.GetPoint(row);
  point[static_cast<std::size_t>(factor)] = value;
  int index = -1;
  // The gain concerns this row alone: a stored distance of 1 and a trial distance of 2.25 give
  // 1.25, whatever happens to the design's minimum.
  const double diff = wm.NearestRow(point, index, row) - m_distances[static_cast<std::size_t>(row)];
  if (!m_modified) return diff;
  return ModifiedValue(wm, row, wm.ModelRowWithChange(row, factor, value), diff);
}

double OoDistanceOptimality::ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row,
                                           int candidate, int wholePlot) {
  // Returns the same number as NoChangeValue, without refreshing.
  if (wholePlot == 1) return 0.0;
  Refresh(wm, false);
  int index = -1;
  const double diff = wm.NearestRow(cands.GetPoint(candidate), index, row) - m_distances[static_cast<std::size_t>(row)];
  if (!m_modified) return diff;
  return ModifiedValue(wm, row, cands.GetModelRow(candidate), diff);
}

double OoDistanceOptimality::RemovalValue(const OoWorkMatrix& wm, int row) {
  Refresh(wm, false);
  int index = -1;
  // Measured afresh because m_distances holds 0 for a fixed row.
  const double distance = wm.NearestOtherRow(row, index);
  if (!m_modified) return distance;
  const double v = Variance(wm, wm.GetModelRow(row));
  if (IsInvalid(v) || 1.0 - v < kSingularityGuard) return kInvalidCriterionValue;
  return distance * v;
}

double OoDistanceOptimality::AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                                           std::int64_t /*wholePlot*/) {
  Refresh(wm, false);
  int index = -1;
  const double distance = wm.NearestRow(cands.GetPoint(candidate), index);
  if (!m_modified) return distance;
  const double v = Variance(wm, cands.GetModelRow(candidate));
  if (IsInvalid(v) || v < kSingularityGuard) return kInvalidCriterionValue;
  return distance * v;
}

void OoDistanceOptimality::OnRowAdded(const OoWorkMatrix& /*wm*/, const arma::vec& /*newRow*/) {}

void OoDistanceOptimality::OnRowChanged(const OoWorkMatrix& /*wm*/, const arma::vec& /*newRow*/,
                                        const arma::vec& /*oldRow*/, int /*row*/) {}

// Runs after the row has left the work matrix, so current arrays are one version behind and one
// entry too long.
void OoDistanceOptimality::OnRowRemoved(const OoWorkMatrix& wm, const arma::vec& /*oldRow*/, int row) {
  const std::uint64_t removed = static_cast<std::uint64_t>(row);
  // Distances that were not current before the removal are rebuilt by the
  // next Refresh.
  if (m_valueVersion != wm.GetVersion() - 1 || m_distances.size() != static_cast<std::size_t>(wm.GetRowCount()) + 1)
    return;
  m_distances.erase(m_distances.begin() + row);
  m_nearest.erase(m_nearest.begin() + row);
  std::vector<int> orphans;
  for (std::size_t k = 0; k < m_nearest.size(); ++k) {
    std::uint64_t& nearest = m_nearest[k];
    // The arrays are already shortened, so k is a new row number while the stored neighbours are
    // still old ones. After removing row 3, neighbour 5 becomes 4, 2 stays, and 3 needs a new
    // search. A surviving neighbour remains the nearest, as a removal brings no row closer.
    if (nearest == removed) {
      orphans.push_back(static_cast<int>(k));
    } else if (nearest != kNoNeighbour && nearest > removed) {
      --nearest;
    }
  }
  for (int k : orphans)
    if (k >= wm.GetFixedRowCount()) FindNearest(wm, k);
  // The removed row may have held the minimum, and the new stamp spares the next Refresh a
  // rebuild.
  UpdateValue(wm);
}
