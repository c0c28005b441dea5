/*
 * Samples the standard error of prediction over a design region and turns it into cumulative
 * curves, together with the standard error of the difference between successive points. ComputeFDS
 * fixes the region and the ranges, then has one accumulator visit chosen points (runs, centre,
 * corners, region vertices) to find the extremes. Random sampling then runs on a thread pool,
 * where each task fills its own copy of an empty accumulator, and the histograms are merged
 * afterwards on the calling thread. The tasks share the standard error object, the counters and a
 * global cancel flag, which has to be cleared between stages so that a cancel in one does not stop
 * the next.
 */
#include "analysis/evaluation/FDS.h"

#include "design/object/OoDesign.h"
#include "design/object/SpacePointTypes.h"
#include "design/points/CandidateOverflowException.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/FactorTypes.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/runtime/ThreadPool.h"
#include "model/functions/OoCompModelStdError.h"
#include "numerics/DistributionFunctions.h"
#include "numerics/FitStatistics.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "numerics/ThreadRng.h"
#include "optimal/candidates/OoCandidateSpace.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <numeric>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRefreshInterval = std::chrono::milliseconds(100);

// Missing, negative and non-finite values are not values.
// Log level of a region whose vertices could not be enumerated.
constexpr int kRegionLogLevel = 4;
// The most factors other than categoric ones whose region's vertices are
// enumerated: a box of 12 has 4,096 corners (its edges take the square of that
// to find); a larger region is left to the random checks.
constexpr int kRegionFactorLimit = 12;

// Every vertex and the points derived from the vertices, for each continuous
// space kind.
OoCandidateRequest RegionPointRequest() {
  const std::set<int> types = {kPointVertex, kPointCentEdge, kPointCenter};
  return {{kFactorNumeric, types}, {kFactorMixture, types}, {kFactorMixture2, types}};
}

// Each coordinate within its range (the point has one per range).
bool InsideRanges(const OoFloatArray& point, const std::vector<std::pair<double, double>>& ranges) {
  if (point.Size() != ranges.size()) return false;
  // Both ends of a range count as inside. The comparison is negated as a whole so that a NaN
  // coordinate, for which both tests are false, counts as outside.
  for (std::size_t f = 0; f < ranges.size(); ++f)
    if (!(point[f] >= ranges[f].first && point[f] <= ranges[f].second)) return false;
  return true;
}

// The level that a run's value of the factor names, -1 for none.
int RunLevel(const OoFactorInfo& factor, double value, int levels) {
  // A categoric value goes through the factor's own lookup, and a level outside 0 to levels - 1
  // becomes -1. Other factors must match a level value exactly, with no tolerance.
  if (factor.kind == kFactorCategoric) {
    const int level = factor.LevelOfRunValue(value);
    return level >= 0 && level < levels ? level : -1;
  }
  for (int level = 0; level < levels; ++level)
    if (factor.GetLevelValue(level) == value) return level;
  return -1;
}

// The levels of every run (one list per run) of each factor with a positive
// radix, 0 for the others.
std::vector<std::vector<int>> RunLevelCombinations(const OoDesign& design, const OoZRArray<int>& radices) {
  std::vector<std::vector<int>> out;
  OoFloatArray point;
  for (int run = 0; run < design.GetRunCount(); ++run) {
    design.GetRunPoint(point, run);
    // The list keeps one entry per radix even when the run's point is shorter, so it can be
    // indexed in step with the radices.
    std::vector<int> levels(radices.size(), 0);
    for (std::size_t f = 0; f < radices.size() && f < point.size(); ++f)
      if (radices[f] > 0) levels[f] = RunLevel(*design.GetFactor(static_cast<int>(f)), point[f], radices[f]);
    out.push_back(std::move(levels));
  }
  return out;
}

// Maps whatever cannot be a standard error to the missing value, so that callers need only one
// test: -0.1, NaN and infinity become missing, while 0 is kept.
double Checked(double v) { return IsMissing(v) || !std::isfinite(v) || v < 0.0 ? kMissingValue : v; }

// What a cancelled fraction of design space throws: the user pressed Cancel
// in one of its progress displays.
const char* const kCancelledText = "Calculating FDS cancelled.";
const char* const kDesignPointsCaption = "Calculating FDS\n\nChecking design points for highs and lows";
const char* const kVerticesCaption = "Calculating FDS\n\nChecking random vertices for highs and lows";

}  // namespace

void ResetFds(FdsResult& r) {
  r.spaceKind = 0;
  r.radius = 0.0;
  r.minValue = kMissingValue;
  r.maxValue = 0.0;
  r.minDifference = kMissingValue;
  r.maxDifference = 0.0;
  r.pointCount = 0;
  r.valueLevels.clear();
  r.valueFractions.clear();
  r.meanValue = 0.0;
  r.meanIntegrated = false;
  r.fdsToleranceAlpha = 0.0;
  r.fdsTolerancePop = 0.0;
  r.gEfficiency = 0.0;
}

// ================================================================ the accumulator

void FDS::Init(OoDesign& design, const std::vector<std::pair<double, double>>& factorRanges,
               const OoUserModel& fitModel, int unitsCoding) {
  const int factors = design.GetFactorCount(true);
  factorsByType.clear();
  // A count of 0 marks a factor that is not categoric. The other methods test levelCounts[f] > 0
  // instead of asking the design for the type again, so the two loops over factors must keep the
  // same order.
  levelCounts.assign(static_cast<std::size_t>(factors), 0);
  nonCategoricCount = 0;
  for (int f = 0; f < factors; ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    const int type = factor.GetType();
    factorsByType[type].push_back(f);
    if (type == kFactorCategoric)
      levelCounts[static_cast<std::size_t>(f)] = factor.GetLevelCount();
    else
      ++nonCategoricCount;
  }
  ranges = factorRanges;
  constraints = design.GetCheckConstraints();
  model = fitModel;
  modelSpace = OoModelSpace(&design);
  OoZRArray<int> radices;
  for (int count : levelCounts) radices.push_back(count);
  runCombinations.clear();
  // The runs' own combinations are gathered just when the full set of level combinations is too
  // large to walk. Otherwise the list stays empty.
  if (ExceedsCombinationWalkLimit(radices)) runCombinations = RunLevelCombinations(design, radices);
  rowPlan.reset();
  // The plan is held by a shared pointer to const, so copies of the accumulator made for the
  // sampling tasks use the same plan instead of building their own.
  if (!model.IsEmpty()) rowPlan = std::make_shared<const OoModelSpace::RowPlan>(modelSpace, model, factors);
  coding = unitsCoding;
}

// Hands back the model row along with the value, so that the caller can form a difference from it
// without expanding the point again. A missing value leaves the row empty.
double FDS::ValueAt(const OoCompModelStdError& stdError, const OoFloatArray& point, OoFloatArray& row) const {
  row = RowOf(stdError, point);
  const double v = Checked(stdError.GetStdErrorOfRow(row));
  if (IsMissing(v)) row.clear();
  return v;
}

double FDS::DifferenceOf(const OoCompModelStdError& stdError, const OoFloatArray& prevRow,
                         const OoFloatArray& row) const {
  return Checked(stdError.GetStdErrorOfRowDifference(prevRow, row));
}

// Differences are taken along a chain of points: the new row is compared with the last one that
// gave a value. A point with a missing value returns early and leaves prev and prevRow alone, so
// the chain continues from the last good point. The comparison must come before prevRow is
// replaced, or each row would be compared with itself.
void FDS::Visit(const OoCompModelStdError& stdError, const OoFloatArray& point, OoFloatArray& prev,
                OoFloatArray& prevRow) {
  OoFloatArray row;
  const double v = ValueAt(stdError, point, row);
  if (IsMissing(v)) return;
  if (prevRow.Size() == row.Size()) {
    const double d = DifferenceOf(stdError, prevRow, row);
    if (!IsMissing(d) && d > maxDifferenceFound) maxDifferenceFound = d;
  }
  if (v < minValueFound) minValueFound = v;
  if (v > maxValueFound) maxValueFound = v;
  prev = point;
  prevRow = row;
}

// Euclidean distance over the factors that are not categoric: offsets of 3 and 4 from the
// reference give 5, whatever the categoric levels are.
double FDS::SphereDistance(const OoFloatArray& point, const OoFloatArray& reference) const {
  double squares = 0.0;
  for (std::size_t f = 0; f < levelCounts.size(); ++f) {
    if (levelCounts[f] > 0) continue;  // categoric: taken from the reference
    const double d = point[f] - reference[f];
    squares += d * d;
  }
  return std::sqrt(squares);
}

OoFloatArray FDS::RowOf(const OoCompModelStdError& stdError, const OoFloatArray& point) const {
  if (model.IsEmpty()) throw std::runtime_error("Model is empty.");
  OoFloatArray scratch;
  OoFloatArray row;
  // The returned reference may point into scratch, so scratch has to stay alive and unchanged
  // until the row is built.
  const OoFloatArray& x = stdError.ToModelPoint(point, scratch);
  const int n = std::min<int>(modelSpace.GetFactorCount(true), static_cast<int>(x.Size()));
  // The plan was made for a fixed number of factors. If the converted point supplies fewer
  // coordinates, the row is built by the general routine instead.
  if (rowPlan != nullptr && rowPlan->GetFactorCount() == n)
    rowPlan->Row(x, row);
  else
    modelSpace.ModelRow(model, x, row);
  return row;
}

void FDS::CheckDesignPoints(OoDesign& design, const OoCompModelStdError& stdError, const OoFloatArray& reference,
                            bool sphere, double radius) {
  std::vector<int> order(static_cast<std::size_t>(design.GetRunCount()));
  std::iota(order.begin(), order.end(), 0);
  // Only neighbours in the visiting order are compared, so the shuffle decides which pairs of runs
  // contribute a difference.
  ShuffleIndices(order);
  OoFloatArray prev = reference;
  OoFloatArray prevRow = RowOf(stdError, reference);
  OoFloatArray point;
  for (int run : order) {
    // Leaving the loop does not clear the cancel flag. ComputeFDS tests and clears it once the
    // check has returned.
    if (IsCancelRequested()) break;
    design.GetRunPoint(point, run);
    if (!InsideRanges(point, ranges)) continue;
    if (design.HasConstraints() && !design.IsPointFeasible(point)) continue;
    // A run exactly on the sphere is kept; only a distance greater than the radius drops it.
    if (sphere && SphereDistance(point, reference) > radius) continue;
    Visit(stdError, point, prev, prevRow);
  }
  // Going back to the reference closes the chain, so the last accepted run is also compared with
  // it.
  Visit(stdError, reference, prev, prevRow);
}

// Holds the factors that are not categoric at 0 and walks the combinations of categoric levels,
// where the level index itself serves as the coordinate. This relies on 0 being the centre, which
// is why ComputeFDS calls it only for an unconstrained region.
void FDS::CheckCenterCombinations(const OoCompModelStdError& stdError, const OoFloatArray& reference) {
  OoFloatArray point(levelCounts.size(), 0.0);
  OoFloatArray prev = reference;
  OoFloatArray prevRow = RowOf(stdError, reference);
  OoZRArray<int> radices;
  for (int count : levelCounts) radices.push_back(count);
  for (const std::vector<int>& combination : BoundedCombinations(radices, runCombinations)) {
    if (IsCancelRequested()) break;
    for (std::size_t f = 0; f < levelCounts.size(); ++f)
      if (levelCounts[f] > 0) point[f] = combination[f];
    Visit(stdError, point, prev, prevRow);
  }
}

// The number of draws is the number of pairs of corners, m(m - 1)/2, as long as m is at most 64.
// Three two-ended factors give m = 8 and 28 draws; six give m = 64 and 2016. From m = 65, or from
// seven factors on, it is 2048, and the early return also keeps the product short.
int FDS::CountRandomVertices() const {
  if (levelCounts.size() >= 7) return 2048;
  std::int64_t m = 1;
  for (int count : levelCounts) m *= count > 0 ? count : 2;
  return m < 65 ? static_cast<int>(m * (m - 1) / 2) : 2048;
}

void FDS::RunRandomVertexCheck(const OoCompModelStdError& stdError, const OoFloatArray& reference) {
  const int vertices = CountRandomVertices();
  RunWithProgress(kVerticesCaption, true, true, [&](bool onWorker) {
    OoFloatArray point(levelCounts.size(), 0.0);
    OoFloatArray prev = reference;
    OoFloatArray prevRow = RowOf(stdError, reference);
    auto shown = Clock::now();
    const std::vector<int>* numeric =
        factorsByType.count(kFactorNumeric) > 0 ? &factorsByType.at(kFactorNumeric) : nullptr;
    for (int v = 0; v < vertices; ++v) {
      if (IsCancelRequested()) break;
      // Numeric and categoric coordinates are overwritten below; a factor of another type stays at
      // 0.
      std::fill(point.begin(), point.end(), 0.0);
      if (numeric != nullptr)
        for (int f : *numeric) {
          const auto& range = ranges[static_cast<std::size_t>(f)];
          point[static_cast<std::size_t>(f)] = RandomUniform01(1.0) > 0.5 ? range.second : range.first;
        }
      for (std::size_t f = 0; f < levelCounts.size(); ++f)
        if (levelCounts[f] > 0) point[f] = RandomIndex(levelCounts[f]);
      Visit(stdError, point, prev, prevRow);
      // Progress text is set only when the work runs on a worker, and at most about once per
      // refresh interval, so that formatting it does not slow the loop.
      if (onWorker && Clock::now() - shown > kRefreshInterval) {
        shown = Clock::now();
        SetProgressMessage((boost::format("%1%\n%2% of %3% vertices checked") % kVerticesCaption % v % vertices).str());
      }
    }
  });
  // The call clears the flag and reports whether it was set, so a cancel ends the calculation here
  // and leaves no request behind for the next one.
  if (SetCancelRequested(false)) throw CancelException(kCancelledText);
}

void FDS::CheckRegionPoints(OoDesign& design, const OoCompModelStdError& stdError, const OoFloatArray& reference) {
  if (nonCategoricCount > kRegionFactorLimit) return;
  std::vector<OoFactorInfo> factors;
  design.GetFactorInfos(factors, true);
  // With more combinations of levels than a walk takes, the region's points
  // are made with the level factors held at 0 and crossed with a bounded set
  // of their combinations below.
  OoZRArray<int> radices(factors.size(), 0);
  for (std::size_t f = 0; f < factors.size(); ++f)
    if (CandidateSpaceKind(factors[f]) == kFactorCategoric) radices[f] = factors[f].GetLevelCount();
  const bool bounded = ExceedsCombinationWalkLimit(radices);
  std::vector<OoFactorInfo> regionFactors = factors;
  // A level factor is narrowed to the single numeric value 0, so the generator does not multiply
  // the points by its levels. The real level values are put back in the loop at the end.
  if (bounded)
    for (std::size_t f = 0; f < factors.size(); ++f)
      if (radices[f] > 0) regionFactors[f].SetRange(0.0, 0.0, kFactorNumeric);
  const std::vector<OoConstraint> constraints(design.GetConstraintList().begin(), design.GetConstraintList().end());
  OoPointSet points;
  // These points only sharpen the extremes, so a failure to generate them is logged and the
  // calculation goes on without them.
  try {
    OoCandidateSpace space(regionFactors, constraints);
    space.GenerateCandidates(RegionPointRequest(), nullptr);
    points = space.CombineCandidateSets(nullptr);
  } catch (const CandidateOverflowException& e) {
    WriteLog(std::string("FDS region points left out: ") + e.what(), kRegionLogLevel);
    return;
  } catch (const std::bad_alloc&) {
    WriteLog("FDS region points left out: out of memory", kRegionLogLevel);
    return;
  } catch (const std::runtime_error& e) {
    WriteLog(std::string("FDS region points left out: ") + e.what(), kRegionLogLevel);
    return;
  }
  // Starts with one empty combination so that the inner loop runs exactly once per point when the
  // levels were already part of the generated points.
  std::vector<std::vector<int>> combinations(1);
  if (bounded) {
    // Shares the walk limit out among the points: with a limit of 1000 and 8 points, each would be
    // crossed with 125 combinations. The inner maximum avoids a division by zero when there are no
    // points, and the outer one keeps at least one combination per point.
    const std::size_t perPoint =
        std::max<std::size_t>(1, kCombinationWalkLimit / std::max<std::size_t>(points.Size(), 1));
    combinations =
        BoundedCombinations(radices, RunLevelCombinations(design, radices), static_cast<std::uint32_t>(perPoint));
  }
  OoFloatArray prev = reference;
  OoFloatArray prevRow = RowOf(stdError, reference);
  OoFloatArray crossed;
  for (const OoFloatArray& regionPoint : points.GetPoints()) {
    for (const std::vector<int>& combination : combinations) {
      if (IsCancelRequested()) return;
      const OoFloatArray* point = &regionPoint;
      if (bounded) {
        crossed = regionPoint;
        for (std::size_t f = 0; f < radices.size() && f < crossed.size(); ++f)
          if (radices[f] > 0) crossed[f] = factors[f].GetLevelValue(combination[f]);
        point = &crossed;
      }
      // Crossing can produce a point that was not checked during generation, so the ranges and the
      // constraints are tested on the final coordinates.
      if (!InsideRanges(*point, ranges)) continue;
      if (design.HasConstraints() && !design.IsPointFeasible(*point)) continue;
      Visit(stdError, *point, prev, prevRow);
    }
  }
}

void FDS::DrawInSphere(OoFloatArray& point, const OoFloatArray& reference, double radius) const {
  const auto found = factorsByType.find(kFactorNumeric);
  if (found == factorsByType.end() || found->second.empty()) return;
  // A uniform direction from normal deviates, a radius with density ~ r^(n-1).
  const std::vector<int>& numeric = found->second;
  std::vector<double> direction(numeric.size());
  double length = 0.0;
  // Draws again in the case that every deviate is 0, since the direction is divided by its length
  // below.
  while (length == 0.0) {
    length = 0.0;
    for (double& x : direction) {
      x = RandomNormal(0.0, 1.0);
      length += x * x;
    }
    length = std::sqrt(length);
  }
  // The root makes the points uniform in volume rather than crowded at the centre. With two
  // numeric factors a draw of 0.25 gives half the radius, and the disc of half the radius does
  // hold a quarter of the area.
  const double r = radius * std::pow(RandomUniform01(1.0), 1.0 / static_cast<double>(numeric.size()));
  for (std::size_t i = 0; i < numeric.size(); ++i) {
    const std::size_t f = static_cast<std::size_t>(numeric[i]);
    point[f] = reference[f] + r * direction[i] / length;
  }
}

void FDS::SamplePoints(std::int64_t quota, const OoCompModelStdError& stdError, const OoFloatArray& reference,
                       bool sphere, double radius, FdsCounters& counters) {
  if (model.IsEmpty()) throw std::runtime_error("Model is empty.");
  OoRandomPointSampler sampler(modelSpace, constraints, reference);
  sampler.CheckUnitComponents();
  std::vector<double> lows(ranges.size());
  std::vector<double> highs(ranges.size());
  for (std::size_t f = 0; f < ranges.size(); ++f) {
    lows[f] = ranges[f].first;
    highs[f] = ranges[f].second;
  }
  OoFloatArray prevRow = RowOf(stdError, reference);
  OoFloatArray point;
  OoFloatArray row;
  // The quota counts accepted values in this task's own histogram, which starts empty. Rejected
  // points do not bring the end nearer, so if nothing is accepted only the cancel flag ends the
  // loop.
  while (static_cast<std::int64_t>(valueHistogram.count) < quota) {
    sampler.SampleInto(point, lows, highs);
    // The sampler has filled the whole point from the box of ranges; this replaces just the
    // numeric coordinates and keeps the sampled categoric levels.
    if (sphere) DrawInSphere(point, reference, radius);
    if (IsCancelRequested()) break;
    if (!constraints.empty() &&
        !AllConstraintsSatisfied(point, constraints, static_cast<std::size_t>(nonCategoricCount))) {
      ++counters.rejected;
      continue;
    }
    const double v = ValueAt(stdError, point, row);
    if (IsMissing(v)) {
      ++counters.rejected;
      continue;
    }
    const double d = DifferenceOf(stdError, prevRow, row);
    // A missing difference is left out without rejecting the point, so the difference histogram
    // can hold fewer entries than the value histogram.
    if (!IsMissing(d)) differenceHistogram.Add(d);
    valueHistogram.Add(v);
    ++counters.calculated;
    // Set only for accepted points, so a difference never involves a rejected one.
    prevRow = row;
  }
}

// ================================================================ the driver

std::pair<int, double> FdsRegion(const OoDesign& design, bool spherical, double radius) {
  int n = 0;
  for (int f = 0; f < design.GetFactorCount(true); ++f)
    if (design.GetFactor(f)->GetType() != kFactorCategoric) ++n;
  const bool plain = !design.HasConstraints() && n >= 1;
  // Kind 0 is the box, 1 the sphere, and 2 a region with constraints or with categoric factors
  // alone. Kind 2 wins over a request for a sphere.
  const int kind = !plain ? 2 : spherical ? 1 : 0;
  // An explicit positive radius overrides the preferences. Otherwise setting 1 gives the square
  // root of n, about 1.73 for three factors, which is the distance from the centre to a corner of
  // the box from -1 to 1.
  if (!IsMissing(radius) && radius > 0.0) return {kind, radius};
  OoEvaluationSettings settings;
  GetMathPrefs().GetEvaluationOptions(settings);
  const double root = std::sqrt(static_cast<double>(n));
  switch (settings.fdsRadiusType) {
    case 1:
      return {kind, root};
    case 2:
      return {kind, settings.fdsSphereRadius > 0.0 ? settings.fdsSphereRadius : root};
    default:
      return {kind, 1.0};
  }
}

// The whole remainder goes to the last worker, so that the quotas add up to remaining: 10 points
// over 4 workers give 2, 2, 2 and 4. A worker count below 1 is taken as 1.
std::vector<std::int64_t> FdsQuotas(std::int64_t remaining, int workers) {
  std::vector<std::int64_t> quotas(static_cast<std::size_t>(std::max(workers, 1)), remaining / std::max(workers, 1));
  quotas.back() += remaining % std::max(workers, 1);
  return quotas;
}

namespace {

// The progress loop of the sampling: the "keep trying?" question at 10, 100,
// 1000 ... times the remaining points rejected, the counts, the user's cancel.
// True when the user cancelled in the display.
bool WatchSampling(ThreadPool& pool, const FdsCounters& counters, std::int64_t total, std::int64_t remaining,
                   bool constrained) {
  bool cancelled = false;
  OoTaskProgressUI progress(0.0, static_cast<double>(total), true);
  std::int64_t limit = 10 * remaining;
  // Dated one interval back so that the counts appear almost at once instead of after the first
  // interval.
  auto shown = Clock::now() - kRefreshInterval;
  while (pool.GetPending() >= 1) {
    if (Clock::now() - shown > kRefreshInterval) {
      shown = Clock::now();
      const std::int64_t calculated = counters.calculated.load();
      const std::int64_t rejected = counters.rejected.load();
      if (rejected >= limit) {
        QueueMessage(kMsgFdsTooManyRejected, static_cast<int>(calculated), static_cast<int>(rejected + calculated));
        // Declining to go on sets the flag but not cancelled. The tasks stop, and ComputeFDS still
        // builds the curves from the points found so far, whereas a cancel in the display discards
        // them.
        if (AskQueuedMessage(2) == 0) SetCancelRequested(true);
        // From this limit on the sampling stops whatever the answer. With 10,000 points remaining
        // the question comes at 100,000 rejections, then at ten times that and so on, and the one
        // at 1,000,000,000 is the last.
        if (limit >= 214748364) SetCancelRequested(true);
        limit *= 10;
      }
      boost::format text = constrained && rejected >= 1
                               ? boost::format("Calculating FDS\n\n%1% of %2% points calculated\n%3% points rejected") %
                                     calculated % total % rejected
                               : boost::format("Calculating FDS\n\n%1% of %2% points calculated") % calculated % total;
      progress.SetText(text.str());
      progress.SetValue(static_cast<double>(calculated));
    }
    // Counts as the user's cancel only if no stop was requested before, so that a sampling already
    // ended by the question above keeps its points.
    if (progress.IsCancelled() && !IsCancelRequested()) {
      SetCancelRequested(true);
      cancelled = true;
    }
    pool.WaitUntilIdle(std::chrono::milliseconds(5));
  }
  return cancelled;
}

}  // namespace

FdsResult ComputeFDS(OoDesign& design, const OoUserModel& model, const OoPredictionEvaluator* evaluator, double a,
                     double residualDf, double c, bool spherical, double radius, int points, int bins, int coding) {
  FdsResult result;
  // Plain names, not a structured binding: the lambdas below capture the radius.
  const auto region = FdsRegion(design, spherical, radius);
  const auto spaceKind = region.first;
  const auto fdsRadius = region.second;
  const bool plain = spaceKind != 2;
  const bool sphere = spaceKind == 1;

  std::vector<std::pair<double, double>> ranges;
  for (int f = 0; f < design.GetFactorCount(true); ++f) {
    const OoFactor& factor = *design.GetFactor(f);
    // In an unconstrained region a numeric factor spans the radius on both sides of 0, for a
    // sphere as well, where this is the enclosing box. Elsewhere the coded limits are used, put in
    // ascending order because low may exceed high.
    if (plain && factor.GetType() == kFactorNumeric) {
      ranges.emplace_back(-fdsRadius, fdsRadius);
    } else {
      const double low = factor.GetCodedLow();
      const double high = factor.GetCodedHigh();
      ranges.emplace_back(std::min(low, high), std::max(low, high));
    }
  }

  OoCompModelStdError stdError;
  stdError.SetPredictionEvaluator(evaluator);
  stdError.SetModelSpace(OoModelSpace(&design));
  stdError.SetModel(model);
  OoUnitsSpec units;
  DefaultUnitsForModel(units, model, coding, &design);
  // The object has to be fully set up by this point, because the checks and all sampling tasks
  // read this one instance through const references.
  stdError.SetModelUnits(units);

  // Every task starts from a copy of the empty accumulator.
  FDS prototype;
  prototype.Init(design, ranges, model, coding);
  // The prototype stays empty while the driver collects the extremes. If tasks were copied from
  // the driver, its entries would be merged again for each task.
  FDS driver = prototype;
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  if (reference.size() != ranges.size()) {
    // No reference point set: the centre of the ranges, level 0 of a categoric factor.
    reference.assign(ranges.size(), 0.0);
    for (std::size_t f = 0; f < ranges.size(); ++f)
      if (prototype.levelCounts[f] == 0) reference[f] = (ranges[f].first + ranges[f].second) / 2.0;
  }

  // Highs and lows.
  RunWithProgress(kDesignPointsCaption, true, true,
                  [&] { driver.CheckDesignPoints(design, stdError, reference, sphere, fdsRadius); });
  if (SetCancelRequested(false)) throw CancelException(kCancelledText);
  if (plain) driver.CheckCenterCombinations(stdError, reference);
  if (plain && !sphere) driver.RunRandomVertexCheck(stdError, reference);
  if (!sphere) driver.CheckRegionPoints(design, stdError, reference);
  // Only the extremes of the checked points enter the histograms; adding every such point would
  // weight the curve towards corners and runs. The zero entry also guarantees a nonzero count for
  // the mean difference below.
  driver.differenceHistogram.Add(0.0);
  if (driver.maxDifferenceFound > 0.0) driver.differenceHistogram.Add(driver.maxDifferenceFound);
  if (!IsMissing(driver.minValueFound)) driver.valueHistogram.Add(driver.minValueFound);
  if (driver.maxValueFound > 0.0) driver.valueHistogram.Add(driver.maxValueFound);

  // Sampling on one task per worker.
  OoEvaluationSettings settings;
  GetMathPrefs().GetEvaluationOptions(settings);
  const std::int64_t total = points >= 1 ? points : settings.fdsPoints;
  // The extremes already added count towards the total: with 10,000 points wanted and a lowest and
  // a highest value present, 9,998 remain to be sampled.
  const std::int64_t remaining = std::max<std::int64_t>(total - driver.valueHistogram.count, 0);
  const auto started = Clock::now();
  // The tasks poll this flag, so a request left over from the checks would end them before they
  // had sampled anything.
  SetCancelRequested(false);
  FdsCounters counters;
  counters.calculated = driver.valueHistogram.count;
  bool cancelledByUser = false;
  {
    const std::vector<std::int64_t> quotas = FdsQuotas(remaining, GetMathPrefs().GetThreadCount());
    const std::uint32_t seedBase = RandomInt();
    ThreadPool pool(static_cast<int>(quotas.size()));
    std::vector<std::future<FDS>> tasks;
    for (std::size_t k = 0; k < quotas.size(); ++k) {
      // Copied and captured by value together with k, because the loop variables change or are
      // gone by the time a task runs. The other captures are references, so the pool must finish
      // before this function's locals are destroyed.
      const std::int64_t quota = quotas[k];
      tasks.push_back(pool.Enqueue([&, k, quota] {
        // Each task gets its own seed, so that the workers do not all sample the same sequence of
        // points.
        SeedThreadRng(seedBase + static_cast<std::uint32_t>(k));
        FDS task = prototype;
        task.SamplePoints(quota, stdError, reference, sphere, fdsRadius, counters);
        return task;
      }));
    }
    cancelledByUser = WatchSampling(pool, counters, total, remaining, design.HasConstraints());
    for (std::future<FDS>& task : tasks) {
      if (cancelledByUser) {
        // Waits without fetching, so an exception thrown by a task is not raised after a cancel.
        // In the normal path get() rethrows it here.
        task.wait();
        continue;
      }
      const FDS sampled = task.get();
      driver.differenceHistogram.Merge(sampled.differenceHistogram);
      driver.valueHistogram.Merge(sampled.valueHistogram);
    }
  }
  // The flag is cleared first, and therefore in either case, even when the stop came from the
  // question about rejections and no exception is thrown.
  if (SetCancelRequested(false) && cancelledByUser) throw CancelException(kCancelledText);
  const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
  WriteLogFormat(boost::format("FDS elapsed time for %1% points: %2%ms") % settings.fdsPoints % elapsed, 4);

  if (driver.valueHistogram.count == 0) {
    QueueMessage(kMsgFdsFailed, "\n\nThere were no valid points found.");
    ShowQueuedError();
    return result;
  }
  std::pair<double, double> range;
  BuildFdsCurve(driver.valueHistogram, bins, result.valueLevels, result.valueFractions, range);
  result.minValue = range.first;
  result.maxValue = range.second;
  result.meanValue = driver.valueHistogram.sum / driver.valueHistogram.count;
  BuildFdsCurve(driver.differenceHistogram, bins, result.differenceLevels, result.differenceFractions, range);
  result.minDifference = range.first;
  result.maxDifference = range.second;
  result.meanDifference = driver.differenceHistogram.sum / driver.differenceHistogram.count;

  const double alpha = OoMathPrefs::GetSignificanceThreshold();
  result.fdsToleranceAlpha = alpha;
  result.fdsTolerancePop = design.GetGraphToleranceLevel();
  const double t = TwoSidedTQuantile(2.0 * alpha, residualDf);
  // The multiplier is the ratio of the tolerance factor to the t quantile, for example 3.0 / 2.0 =
  // 1.5, so it rescales a half-width that already contains t. If either is missing, or t is 0,
  // tiMultiplier keeps its initial value.
  if (!IsMissing(t) && t != 0.0) {
    const double k = ToleranceFactorNormal(residualDf, alpha, result.fdsTolerancePop);
    if (!IsMissing(k)) result.tiMultiplier = k / t;
  }
  result.spaceKind = spaceKind;
  result.radius = fdsRadius;
  result.pointCount = static_cast<std::int32_t>(driver.valueHistogram.count);
  // Inversely proportional to the highest value found: a = 3, c = 10 and a maximum of 0.5 give 400
  // / 5 = 80 percent. A maximum of 0 gives 0 instead of a division by zero.
  result.gEfficiency = result.maxValue > 0.0 ? (a + 1.0) * 100.0 / (c * result.maxValue) : 0.0;
  return result;
}
