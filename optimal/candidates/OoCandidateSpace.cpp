/*
 * Builds the candidate points of a design space by splitting the factors into kinds, generating
 * points for each kind separately and crossing the results. The constructor recodes the
 * constraints and files them by kind. GenerateCandidates then fills one point set per kind, and
 * CombineCandidateSets crosses those sets, restores the factor order and removes points that break
 * constraints no single kind could check. ComputeCentroid needs only the constructor's grouping
 * and not the generated points. Within a kind, regions work on the free factors alone, and factors
 * held constant are put back afterwards as coordinate 0.
 */
#include "optimal/candidates/OoCandidateSpace.h"

#include "design/object/SpacePointTypes.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "foundation/text/UnitsText.h"
#include "design/points/CandidateOverflowException.h"
#include "optimal/candidates/OoConstraintRegion.h"
#include "design/points/OoExtremeVertices.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Coefficients no larger than this count as zero, so that rounding left by a change of coding does
// not make a factor look involved.
constexpr double kZeroCoefficient = 3e-12;
constexpr int kKindCount = 4;
constexpr const char* kCancelText = "Cancelled during build. You will have to restart the build process again.";
constexpr const char* kTooManyPoints = "There are too many candidate points to calculate.";
constexpr const char* kCentroidFailed = "Centroid search failed. Check your factor ranges and constraints.";

bool Involves(const OoConstraint& c, int factor) { return std::fabs(c.GetCoefficient(factor)) > kZeroCoefficient; }

// Number of factors the constraint involves.
int FactorCount(const OoConstraint& c) {
  int n = 0;
  for (std::size_t i = 0; i < c.size(); ++i)
    if (std::fabs(c[i]) > kZeroCoefficient) ++n;
  return n;
}

}  // namespace

// A discrete process factor is treated as categoric, so its candidates are its listed levels
// instead of points of a continuous region. When held constant it keeps its own kind. A kind
// outside 0 to 3 becomes numeric, so the result is a valid key of the per-kind maps.
int CandidateSpaceKind(const OoFactorInfo& factor) {
  if (IsProcessType(factor.kind) && factor.IsDiscrete() && !factor.IsHeldConstant()) return kFactorCategoric;
  return (factor.kind >= 0 && factor.kind < kKindCount) ? factor.kind : kFactorNumeric;
}

OoCandidateSpace::OoCandidateSpace(const std::vector<OoFactorInfo>& factors,
                                   const std::vector<OoConstraint>& constraints)
    : allFactors_(factors), allConstraints_(constraints) {
  // Creates an entry for every kind, even those without factors, because later const methods read
  // these maps with at(), which throws on a missing key.
  for (int k = 0; k < kKindCount; ++k) {
    factorLists_[k];
    constraintLists_[k];
    factorIndices_[k];
  }
  DropMajorComponentConstraints(allConstraints_);
  // Constraints into the factors' default coding.
  std::vector<std::pair<double, double>> pairs;
  // One coding map per factor, in factor order, since the constraints' coefficients are matched to
  // the maps by position.
  pairs.reserve(allFactors_.size());
  for (const OoFactorInfo& f : allFactors_) pairs.push_back(f.GetCodingMap(f.GetDefaultCoding(), kCodingActual));
  for (OoConstraint& c : allConstraints_) c.ChangeCoding(pairs);
  // Has to follow the recoding, because grouping copies the constraints into the per-kind lists.
  GroupByKind();
}

OoCandidateSpace::~OoCandidateSpace() = default;

// Files each constraint under the kind of the first non-categoric factor it involves, then looks
// for constraints that one kind's region cannot settle alone. Those set mixedKinds_, which makes
// CombineCandidateSets test the complete points. Constraints that involve only factors of the
// categoric kind end up in no list.
void OoCandidateSpace::GroupByKind() {
  std::vector<OoConstraint> working = allConstraints_;
  for (std::size_t i = 0; i < allFactors_.size(); ++i) {
    const OoFactorInfo& f = allFactors_[i];
    const int kind = CandidateSpaceKind(f);
    factorLists_[kind].push_back(f);
    factorIndices_[kind].push_back(static_cast<int>(i));
    if (kind == kFactorCategoric) continue;
    for (std::size_t c = 0; c < working.size();) {
      if (Involves(working[c], static_cast<int>(i))) {
        constraintLists_[kind].push_back(working[c]);
        // Taking the constraint out of the working copy keeps it from being filed again under a
        // later factor. The index stays put because the next constraint has moved into this place.
        working.erase(working.begin() + static_cast<std::ptrdiff_t>(c));
      } else {
        ++c;
      }
    }
  }
  // Constraints on a factor of another kind, or on a factor held constant.
  for (std::size_t a = allFactors_.size(); a-- > 0;) {
    const OoFactorInfo& f = allFactors_[a];
    const int index = static_cast<int>(a);
    for (int k = 0; k < kKindCount; ++k) {
      // A factor's own kind is skipped only when the factor is free. One that is held constant is
      // looked for in every list, its own included.
      if (k == CandidateSpaceKind(f) && !f.IsHeldConstant()) continue;
      std::vector<OoConstraint>& list = constraintLists_[k];
      bool involved = false;
      for (std::size_t c = 0; c < list.size();) {
        if (!Involves(list[c], index)) {
          ++c;
          continue;
        }
        involved = true;
        // A constraint was filed under a kind one of its factors belongs to, so a single-factor
        // constraint reaching this point is on a factor held constant. It limits nothing that
        // varies and is dropped, unless it is marked as single-term.
        if (FactorCount(list[c]) == 1 && !list[c].isSingleTerm)
          list.erase(list.begin() + static_cast<std::ptrdiff_t>(c));
        else
          ++c;
      }
      if (involved) mixedKinds_ = true;
    }
  }
}

// Rewrites a kind's constraints for its region, whose coordinates are just the free factors
// numbered from 0. With design factors 1, 3 and 4 in the kind and 3 held constant, the
// coefficients of 1 and 4 move to positions 0 and 1. Coefficients of other kinds' factors are left
// out.
std::vector<OoConstraint> OoCandidateSpace::RegionConstraints(int kind) const {
  const std::vector<OoFactorInfo>& factors = factorLists_.at(kind);
  const std::vector<int>& indices = factorIndices_.at(kind);
  std::vector<OoConstraint> out;
  for (const OoConstraint& c : constraintLists_.at(kind)) {
    OoConstraint r;
    r.constant = c.constant;
    r.sign = c.sign;
    r.isSingleTerm = c.isSingleTerm;
    std::size_t j = 0;
    bool any = false;
    for (std::size_t p = 0; p < factors.size(); ++p) {
      if (factors[p].IsHeldConstant()) continue;
      const double a = c.GetCoefficient(indices[p]);
      r.SetCoefficient(j, a);
      if (std::fabs(a) > kZeroCoefficient) any = true;
      ++j;
    }
    // A constraint with no free factor of this kind left would have only zero coefficients, so it
    // is not passed on.
    if (any) out.push_back(r);
  }
  return out;
}

// Gives each free mixture component a lower and an upper bound, low before high, using the same
// free-factor numbering as RegionConstraints. Other kinds get an empty list.
std::vector<OoConstraint> OoCandidateSpace::MakeComponentBoundConstraints(int kind) const {
  std::vector<OoConstraint> out;
  if (kind != kFactorMixture && kind != kFactorMixture2) return out;
  std::size_t j = 0;
  for (const OoFactorInfo& f : factorLists_.at(kind)) {
    if (f.IsHeldConstant()) continue;
    // The identity map {1, 0} fills the positions before j, so only component j is recoded.
    std::vector<std::pair<double, double>> pairs(j + 1, {1.0, 0.0});
    pairs[j] = f.GetCodingMap(f.GetDefaultCoding(), kCodingActual);
    OoConstraint low;
    low.SetCoefficient(j, 1.0);
    // The limit is set from the factor's own range first and recoded afterwards together with the
    // coefficient, so both end in the same coding.
    low.SetAtLeast(f.low);
    low.ChangeCoding(pairs);
    out.push_back(low);
    OoConstraint high;
    high.SetCoefficient(j, 1.0);
    high.SetAtMost(f.high);
    high.ChangeCoding(pairs);
    out.push_back(high);
    ++j;
  }
  return out;
}

// Lists every combination of the factors' levels, so factors with 3 and 2 levels give 6 points. No
// constraints are applied here; CombineCandidateSets does that for discrete process factors.
void OoCandidateSpace::MakeCategoricCandidates(OoPointSet& set, const std::vector<OoFactorInfo>& factors,
                                               OoTaskProgress* progress) {
  set.Clear();
  OoZRArray<int> radices;
  for (const OoFactorInfo& f : factors) radices.push_back(f.GetLevelCount());
  OoCombinationIterator counter(radices);
  // Checked before the loop, so a combination count that does not fit is refused before any point
  // is stored.
  if (!counter.CountFits()) throw CandidateOverflowException(kTooManyPoints, 4294967295u, 2454267026u);
  // The counter already stands on the first combination, so the point is added before advancing.
  do {
    if (progress != nullptr && (!progress->Refresh() || progress->IsCancelled())) throw CancelException(kCancelText);
    OoFloatArray point(factors.size(), 0.0);
    for (std::size_t i = 0; i < factors.size(); ++i) point[i] = factors[i].GetLevelValue(counter[static_cast<int>(i)]);
    set.AddPoint(point, 11);  // Factorial
  } while (counter.Next());
}

void OoCandidateSpace::TransferPoints(const OoExtremeVertices& region, OoPointSet& set,
                                      const std::set<int>& types) const {
  set.Clear();
  for (int type : types) {
    // Types 1 to 7 have their own list in the region and all others read list 0. The points are
    // still stored under the type that was asked for.
    const int list = (type >= 1 && type <= 7) ? type : 0;
    const std::vector<OoFloatArray>& points = region.GetPoints(list);
    // Written as a subtraction so that the test itself cannot overflow, as adding the two sizes
    // might.
    if (points.size() > set.GetPoints().max_size() - set.Size()) throw CandidateOverflowException(kTooManyPoints);
    for (const OoFloatArray& p : points) set.AddPoint(p, type);
  }
}

void OoCandidateSpace::GenerateCandidates(const OoCandidateRequest& request, OoTaskProgress* progress) {
  for (int i = 0; i < kKindCount; ++i) {
    const std::vector<OoFactorInfo>& factors = factorLists_[i];
    // Skipping before pointSets_ is indexed leaves no entry for a kind without factors.
    // CombineCandidateSets and KindOrder rely on this, since they take the presence of an entry to
    // mean that the kind has factors.
    if (factors.empty()) continue;
    OoPointSet& set = pointSets_[i];
    set.SetSpaceKind(i);
    if (i == kFactorCategoric) {
      MakeCategoricCandidates(set, factors, progress);
      continue;
    }
    const std::vector<OoConstraint> bounds = MakeComponentBoundConstraints(i);
    int n = 0;
    for (const OoFactorInfo& f : factors)
      if (!f.IsHeldConstant()) ++n;
    const auto found = request.find(i);
    // A kind missing from the request gets no types, so its set stays empty but present, and
    // CombineCandidateSets replaces it with a centre point.
    const std::set<int> types = found != request.end() ? found->second : std::set<int>{};
    set.Clear();
    if (n == 0) {
      // Every factor of the kind held constant: the one point of zeros.
      regions_.erase(i);
      set.AddPoint(OoFloatArray(factors.size(), 0.0), 7);
      continue;
    }
    auto region = std::make_shared<OoExtremeVertices>(
        n, i == kFactorNumeric ? OoExtremeVertices::kProcessRegion : OoExtremeVertices::kMixtureRegion, bounds,
        RegionConstraints(i));
    regions_[i] = region;
    region->ComputeVertices(progress);
    region->ComputeCentroids(types, progress);
    TransferPoints(*region, set, types);
    // Goes upwards so that each index is already right when its zero is inserted. With the middle
    // one of three factors held constant, (a, b) becomes (a, 0, b).
    for (std::size_t j = 0; j < factors.size(); ++j)
      if (factors[j].IsHeldConstant()) set.InsertZeroCoordinate(j);
  }
}

std::map<int, int> OoCandidateSpace::GetPointCounts(int kind) const {
  const auto found = regions_.find(kind);
  // Kinds without a region, such as the categoric one, give an empty map.
  if (found == regions_.end() || !found->second) return {};
  return found->second->GetPointCounts();
}

// Lists the factor index behind each coordinate of a point assembled kind by kind. If factors 0
// and 2 are of kind 0 and factor 1 is of kind 1, the order is {0, 2, 1}. The flag must match how
// the point was assembled: from the point sets, or from all kinds that have factors.
std::vector<int> OoCandidateSpace::KindOrder(bool onlyWithPoints) const {
  std::vector<int> order;
  for (int k = 0; k < kKindCount; ++k) {
    if (onlyWithPoints ? pointSets_.count(k) == 0 : factorLists_.at(k).empty()) continue;
    const std::vector<int>& indices = factorIndices_.at(k);
    order.insert(order.end(), indices.begin(), indices.end());
  }
  return order;
}

// Moves coordinate g to position order[g], so with the order {0, 2, 1} the point (a, c, b) becomes
// (a, b, c). A point whose length differs from the order is left unchanged.
void OoCandidateSpace::ToFactorOrder(OoFloatArray& point, const std::vector<int>& order) {
  if (point.size() != order.size()) return;
  OoFloatArray out(point.size(), 0.0);
  for (std::size_t g = 0; g < order.size(); ++g) out[static_cast<std::size_t>(order[g])] = point[g];
  point = std::move(out);
}

OoPointSet OoCandidateSpace::CombineCandidateSets(OoTaskProgress* progress) {
  removedCount_ = 0;
  OoPointSet result;
  if (pointSets_.size() > 1 && progress != nullptr) {
    std::vector<std::string> names;
    for (const auto& [kind, set] : pointSets_) names.push_back(ToLower(FactorTypeName(kind)));
    progress->SetText("Combining " + JoinWithConjunction(names, ", ", "and", false) + " candidates.");
  }
  for (auto& [kind, set] : pointSets_) {
    if (set.IsEmpty() && !factorLists_[kind].empty()) {
      // No kind chosen in this space: its candidates take the space's centre,
      // so that every candidate still has a value for every factor.
      OoPointSet centre(kind);
      const auto region = regions_.find(kind);
      // The region's centre has free factors only, so the constant ones are inserted as they are
      // for generated points. Without such a centre a point of zeros is used.
      if (region != regions_.end() && region->second && !region->second->GetPoints(kPointCenter).empty()) {
        OoFloatArray point = region->second->GetPoints(kPointCenter).front();
        centre.AddPoint(point, kPointCenter);
        const std::vector<OoFactorInfo>& factors = factorLists_[kind];
        for (std::size_t j = 0; j < factors.size(); ++j)
          if (factors[j].IsHeldConstant()) centre.InsertZeroCoordinate(j);
      } else {
        centre.AddPoint(OoFloatArray(factorLists_[kind].size(), 0.0), 7);
      }
      result = result.Cross(centre, progress);
      continue;
    }
    result = result.Cross(set, progress);
  }
  const std::vector<int> order = KindOrder(true);
  // When the kinds already follow the factors the points stay as they are.
  bool inFactorOrder = result.GetDimension() == (result.IsEmpty() ? 0 : result.GetPoint(0).size());
  // The points can be moved over without copying only if the order is 0, 1, 2 and so on and every
  // point has one value per listed factor.
  for (std::size_t g = 0; g < order.size() && inFactorOrder; ++g) inFactorOrder = order[g] == static_cast<int>(g);
  for (std::size_t i = 0; i < result.Size() && inFactorOrder; ++i)
    inFactorOrder = result.GetPoint(i).size() == order.size();
  OoPointSet ordered(result.GetSpaceKind());
  if (inFactorOrder) {
    ordered = std::move(result);
  } else {
    for (std::size_t i = 0; i < result.Size(); ++i) {
      OoFloatArray point = result.GetPoint(i);
      ToFactorOrder(point, order);
      ordered.Append(point, result.GetPointTypes(i));
    }
  }
  // Discrete process factors were combined without looking at constraints, so their presence calls
  // for the same final check as constraints across kinds. The check comes after reordering because
  // allConstraints_ numbers its coefficients by design factor.
  bool discrete = false;
  for (const OoFactorInfo& f : allFactors_)
    if (IsProcessType(f.kind) && f.subtype == kSubtypeDiscrete) discrete = true;
  if (mixedKinds_ || discrete) removedCount_ = ordered.RemovePointsOutside(allConstraints_);
  return ordered;
}

// Finds a centre for each kind in turn, joins them in kind order and puts the result into factor
// order. Categoric factors contribute zeros.
OoFloatArray OoCandidateSpace::ComputeCentroid() {
  OoFloatArray values;
  for (int k = 0; k < kKindCount; ++k) {
    const std::vector<OoFactorInfo>& factors = factorLists_[k];
    if (factors.empty()) continue;
    if (k == kFactorCategoric) {
      values.insert(values.end(), factors.size(), 0.0);
      continue;
    }
    OoFloatArray lower;
    OoFloatArray upper;
    for (const OoFactorInfo& f : factors) {
      if (f.IsHeldConstant()) continue;
      lower.push_back(f.GetCodedLow());
      upper.push_back(f.GetCodedHigh());
    }
    OoFloatArray centre;
    // With every factor of the kind held constant there is no region to search. The centre stays
    // empty and the loop below fills it with zeros.
    if (!lower.empty()) {
      try {
        OoTaskProgressUI progress(0.0, 10000.0, true);
        progress.SetText("Finding centroid...\nTo quit, hit Cancel.");
        OoConstraintRegion region(RegionConstraints(k), lower, upper, IsMixtureType(k) ? 1.0 : 0.0,
                                  factorIndices_[k].front(), &progress);
        centre = region.GetCentroid();
      } catch (...) {
        // Whatever the search throws reaches the caller as this one error.
        throw std::runtime_error(kCentroidFailed);
      }
    }
    for (std::size_t j = 0; j < factors.size(); ++j) {
      if (!factors[j].IsHeldConstant()) continue;
      const std::size_t at = j < centre.size() ? j : centre.size();
      centre.insert(centre.begin() + static_cast<std::ptrdiff_t>(at), 0.0);
    }
    values.insert(values.end(), centre.begin(), centre.end());
  }
  // Uses the order of all kinds that have factors, because the values were gathered from the
  // factor lists and no point sets need exist yet.
  ToFactorOrder(values, KindOrder(false));
  return values;
}
