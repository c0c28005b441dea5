#pragma once
// OoDistanceOptimality: spreads the design's points over the factor space.
// Its value is the smallest distance from a free row to its nearest other row
// (the work matrix's squared distance; fixed rows count as neighbours only);
// distances of at most the tolerance (replicated points) do not count, and a
// design without a measurable distance is valued kLargestCriterionValue.
// A change is priced by how far it moves the changed row from its nearest
// neighbour (no change = 0).
//
// The modified variant also keeps the dispersion matrix of OoQROptimality and
// accepts only changes that do not lower det X'X: a replacement with Fedorov
// ratio g and distance gain diff is worth (g + diff) / 2, invalid when g < 1
// or diff < 0. Its operations let the factorisation's exceptions ("Aliased
// RMatrix") pass to the caller, where the trial fails.
//
// The lack-of-fit flag only names the criterion "Lack of Fit".
#include "optimal/criteria/OoQROptimality.h"

#include <cstdint>
#include <vector>

class OoDistanceOptimality : public OoQROptimality {
 public:
  OoDistanceOptimality(bool modified, bool lackOfFit);
  OoDistanceOptimality(const OoDistanceOptimality&) = default;

  double Evaluate(const OoWorkMatrix& wm, bool refresh) override;
  // Not supported: kLargestCriterionValue.
  double TwoRowExchangeValue(const OoWorkMatrix& wm, int a, int b, const arma::vec& ya, const arma::vec& yb) override;
  double CoordinateChangeValue(const OoWorkMatrix& wm, double value, int row, int factor) override;
  // 0 for the whole-plot form.
  double ExchangeValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int row, int candidate,
                       int wholePlot) override;
  // Not supported: kLargestCriterionValue.
  double CoordinateSwapValue(const OoWorkMatrix& wm, int a, int b, int factor) override;
  // The row's nearest-neighbour distance (modified: times d(x), invalid
  // when 1 - d(x) is below the singularity guard).
  double RemovalValue(const OoWorkMatrix& wm, int row) override;
  // The candidate's distance to the nearest row (modified: times d(y),
  // invalid when d(y) is below the singularity guard).
  double AdditionValue(const OoWorkMatrix& wm, const OoCandidateWorkMatrix& cands, int candidate,
                       std::int64_t wholePlot) override;
  double NoChangeValue() const override { return 0.0; }
  int GetKind() const override { return kCriterionDistance; }
  std::string GetName() const override;
  std::unique_ptr<OoOptimalityCriterion> Clone() const override;
  // Modified: factorises first (exceptions pass). Rebuilds the distances
  // when forced or when the work matrix moved since the last rebuild.
  bool Refresh(const OoWorkMatrix& wm, bool force) override;

  // The distances are rebuilt by the next Refresh after an addition or a
  // change; a removal updates them in place.
  void OnRowAdded(const OoWorkMatrix& wm, const arma::vec& newRow) override;
  void OnRowRemoved(const OoWorkMatrix& wm, const arma::vec& oldRow, int row) override;
  void OnRowChanged(const OoWorkMatrix& wm, const arma::vec& newRow, const arma::vec& oldRow, int row) override;

  bool IsModified() const { return m_modified; }
  bool IsLackOfFit() const { return m_lackOfFit; }
  // Per row: the distance of a free row to its nearest other row, and that
  // row (kNoNeighbour when there is none).
  const std::vector<double>& GetDistances() const { return m_distances; }
  const std::vector<std::uint64_t>& GetNearest() const { return m_nearest; }

  static constexpr std::uint64_t kNoNeighbour = ~std::uint64_t{0};

 private:
  void FindNearest(const OoWorkMatrix& wm, int row);
  void UpdateValue(const OoWorkMatrix& wm);
  // (g + diff) / 2 for replacing the row by y, or the invalid value.
  double ModifiedValue(const OoWorkMatrix& wm, int row, const arma::vec& y, double diff);

  std::vector<double> m_distances;
  std::vector<std::uint64_t> m_nearest;
  double m_value = kLargestCriterionValue;
  bool m_modified = false;
  bool m_lackOfFit = false;
};
