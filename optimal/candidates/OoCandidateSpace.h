#pragma once
// OoCandidateSpace: turns a design's factors and constraints into candidate
// points. The factor space is split into space kinds (0 categoric, 1 numeric,
// 2 mixture, 3 second mixture group); each kind's candidates are generated on
// their own (extreme vertices and the points derived from them for the
// continuous kinds, every level combination for the categoric factors and the
// discrete numeric ones, which take the categoric kind here) and the
// per-kind sets are then crossed into one set in the design's factor order.
// It also gives the centre of the whole factor space.
//
// Coordinates are in the factors' default coding: numeric factors -1 to +1,
// components in pseudo units, categoric factors as level values, discrete
// numeric factors at their coded level settings; a factor
// held constant takes 0 in every candidate.
//
// A kind's region numbers its coordinates over the kind's factors that are not
// held constant, in factor order; the constraints given to a kind are read
// through that numbering (coefficients of factors outside the region are left
// out; a constraint left without a factor is dropped, and the crossed set is
// checked against every constraint afterwards).
#include "factors/constraints/OoConstraint.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/values/OoFloatArray.h"
#include "design/points/OoPointSet.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class OoExtremeVertices;
class OoTaskProgress;

// Requested candidate kinds (space point types 0..7) per space kind.
using OoCandidateRequest = std::map<int, std::set<int>>;

// The space kind a factor's candidates come from: a discrete numeric factor
// (kind 0 or 1, subtype -99) that is not held constant is varied over its
// levels like a categoric factor (kind 0); every other factor keeps its kind
// (an unknown kind counts as numeric).
int CandidateSpaceKind(const OoFactorInfo& factor);

class OoCandidateSpace {
 public:
  // Both lists copied. The constraints are in actual units; those generated
  // from mixture groups take no part.
  OoCandidateSpace(const std::vector<OoFactorInfo>& factors, const std::vector<OoConstraint>& constraints);
  ~OoCandidateSpace();
  OoCandidateSpace(const OoCandidateSpace&) = delete;
  OoCandidateSpace& operator=(const OoCandidateSpace&) = delete;

  // Fills the point set of every kind that has factors. Throws what the
  // vertex machinery throws (std::runtime_error for inconsistent constraints,
  // CandidateOverflowException, CancelException); the sets made before stay.
  void GenerateCandidates(const OoCandidateRequest& request, OoTaskProgress* progress);
  // Point type 0..7 -> count of that kind's region; empty without a region.
  std::map<int, int> GetPointCounts(int kind) const;
  // The per-kind sets crossed (categoric slowest), in factor order; points
  // outside the constraints are removed when a constraint mixes kinds or
  // involves a factor held constant, or when a factor is discrete.
  OoPointSet CombineCandidateSets(OoTaskProgress* progress);
  // Points removed by the last CombineCandidateSets.
  int GetRemovedCount() const { return removedCount_; }
  // The centre of the factor space, one value per factor in factor order.
  // Throws std::runtime_error "Centroid search failed. Check your factor
  // ranges and constraints." when a region's centre cannot be found.
  OoFloatArray ComputeCentroid();

  // x_j >= low and x_j <= high for each component of the kind that is not
  // held constant (j counting those), in default coding; empty for kinds 0 and 1.
  std::vector<OoConstraint> MakeComponentBoundConstraints(int kind) const;
  // Every level combination of the factors (first factor fastest), type
  // Factorial. Throws CandidateOverflowException when the count does not fit.
  static void MakeCategoricCandidates(OoPointSet& set, const std::vector<OoFactorInfo>& factors,
                                      OoTaskProgress* progress);

  // Whether some constraint mixes kinds or involves a factor held constant.
  bool HasMixedKinds() const { return mixedKinds_; }
  const std::vector<OoFactorInfo>& GetFactorsOfKind(int kind) const { return factorLists_.at(kind); }
  const std::vector<OoConstraint>& GetConstraintsOfKind(int kind) const { return constraintLists_.at(kind); }
  const std::vector<OoConstraint>& GetAllConstraints() const { return allConstraints_; }
  const std::map<int, OoPointSet>& GetPointSets() const { return pointSets_; }

 private:
  void GroupByKind();
  // The kind's constraints over its region's coordinates.
  std::vector<OoConstraint> RegionConstraints(int kind) const;
  // Factor positions kind by kind (kinds with a point set, or all kinds with
  // factors for the centre): position g of a kind-ordered point belongs to
  // factor order[g].
  std::vector<int> KindOrder(bool onlyWithPoints) const;
  static void ToFactorOrder(OoFloatArray& point, const std::vector<int>& order);
  void TransferPoints(const OoExtremeVertices& region, OoPointSet& set, const std::set<int>& types) const;

  std::map<int, OoPointSet> pointSets_;
  std::map<int, std::vector<OoFactorInfo>> factorLists_;
  std::map<int, std::vector<OoConstraint>> constraintLists_;
  std::map<int, std::shared_ptr<OoExtremeVertices>> regions_;
  std::vector<OoFactorInfo> allFactors_;
  // Each factor's position in allFactors_ (the index field of the factor).
  std::map<int, std::vector<int>> factorIndices_;
  std::vector<OoConstraint> allConstraints_;
  bool mixedKinds_ = false;
  int removedCount_ = 0;
};
