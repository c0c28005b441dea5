#pragma once
// The fraction of design space (FDS): how the precision of a fitted model
// varies over the design region. ComputeFDS evaluates a standard-error model
// at many random feasible points, and at the difference of each point from
// the one before, and turns the two samples into cumulative curves; beforehand
// it looks for the extremes at the design's runs, at the centre of every
// combination of categoric levels and at random vertices of a box region.
//
// The sampling runs on a ThreadPool, one task per worker, each with its own
// FDS accumulator and random generator (seeded seedBase + task index), merged
// at the end. The tasks share only the standard-error model (evaluated, never
// changed), two counters and the process-wide cancel flag.
//
// Points are in coded units, one value per factor (categoric factors as level
// indices). A value that is missing, negative or not finite counts as a
// rejected point, like a point outside the constraints, so that the
// "keep trying?" question can end a run that finds no valid value.
#include "analysis/evaluation/FdsHistogram.h"
#include "analysis/evaluation/FdsResult.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/values/OoFloatArray.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class OoCompModelStdError;
class OoDesign;
class OoPredictionEvaluator;

// The counters the driver shows while the tasks sample.
struct FdsCounters {
  std::atomic<std::int64_t> calculated{0};
  std::atomic<std::int64_t> rejected{0};
};

class FDS {
 public:
  FDS() = default;

  // Kinds, level counts, the ranges, the design's coded constraints, the
  // model and a model space of the design; both histograms empty.
  void Init(OoDesign& design, const std::vector<std::pair<double, double>>& ranges, const OoUserModel& model,
            int coding);

  // The value of the standard-error model at the point (coded units) and at
  // the difference of the model rows of prev and the point; missing, negative
  // and non-finite values come back missing. row receives the point's model
  // row (empty when the value is missing).
  double ValueAt(const OoCompModelStdError& stdError, const OoFloatArray& point, OoFloatArray& row) const;
  double DifferenceOf(const OoCompModelStdError& stdError, const OoFloatArray& prevRow, const OoFloatArray& row) const;

  // The extremes at the design's runs (random order, those inside the ranges,
  // the constraints and the sphere) and at the reference point.
  void CheckDesignPoints(OoDesign& design, const OoCompModelStdError& stdError, const OoFloatArray& reference,
                         bool sphere, double radius);
  // The extremes at the centre of every combination of categoric levels; of
  // more than the walk limit of them (kCombinationWalkLimit), at those of the
  // design's runs and a seeded sample of the others.
  void CheckCenterCombinations(const OoCompModelStdError& stdError, const OoFloatArray& reference);
  // The extremes at random vertices of the box (2048 of them, or m(m - 1)/2
  // with fewer than 7 factors and m < 65 vertex combinations).
  void RunRandomVertexCheck(const OoCompModelStdError& stdError, const OoFloatArray& reference);
  int CountRandomVertices() const;
  // The extremes at every vertex of the region (the box, or the polytope its
  // constraints cut out), at its edge centres and at its centroid, so that a
  // maximum at a vertex is found whatever the random draws. A region of more
  // than 12 factors other than categoric ones, or whose vertices cannot be
  // enumerated (too many, or inconsistent constraints), is left to the other
  // checks. With more combinations of levels than the walk limit, each point
  // is crossed with those of the design's runs and a seeded sample of the
  // others, so that the walk takes at most the limit of points (or one
  // combination per point, where the region has more points than that).
  void CheckRegionPoints(OoDesign& design, const OoCompModelStdError& stdError, const OoFloatArray& reference);

  // Draws points until the value histogram holds quota values or the cancel
  // flag is set. "Model is empty." for a model without terms.
  void SamplePoints(std::int64_t quota, const OoCompModelStdError& stdError, const OoFloatArray& reference, bool sphere,
                    double radius, FdsCounters& counters);

  FdsHistogram valueHistogram;
  FdsHistogram differenceHistogram;
  std::map<int, std::vector<int>> factorsByType;
  std::vector<std::pair<double, double>> ranges;
  std::vector<int> levelCounts;
  int nonCategoricCount = 0;
  double maxDifferenceFound = 0.0;
  double minValueFound = kMissingValue;
  double maxValueFound = 0.0;
  OoConstraintList constraints;
  OoUserModel model;
  OoModelSpace modelSpace;
  // The model rows' plan over every factor, made once by Init and shared by
  // the copies (read only).
  std::shared_ptr<const OoModelSpace::RowPlan> rowPlan;
  // The runs' combinations of categoric levels (one per run), kept where the
  // combinations are more than a walk takes.
  std::vector<std::vector<int>> runCombinations;
  int coding = 0;

 private:
  // Updates the extremes with the point's value and its difference from prev;
  // prev and prevRow move to the point when its value is not missing.
  void Visit(const OoCompModelStdError& stdError, const OoFloatArray& point, OoFloatArray& prev, OoFloatArray& prevRow);
  // The model row at the point (coded units); "Model is empty." without terms.
  OoFloatArray RowOf(const OoCompModelStdError& stdError, const OoFloatArray& point) const;
  // Distance from the reference over the non-categoric factors.
  double SphereDistance(const OoFloatArray& point, const OoFloatArray& reference) const;
  // A point drawn uniformly from the ball around the reference over the
  // numeric factors, the other factors from the sampler's draw.
  void DrawInSphere(OoFloatArray& point, const OoFloatArray& reference, double radius) const;
};

// The region kind (0 box, 1 sphere, 2 general) and its radius for the design:
// the radius argument when it is above 0, else by the math preference
// RadiusTypeForFDS (0: 1; 1: sqrt(n); 2: RadiusForFDSSphere, or sqrt(n) when
// that is not above 0), n the number of non-categoric factors.
std::pair<int, double> FdsRegion(const OoDesign& design, bool spherical, double radius);

// The points each of the workers samples: an equal share, the remainder to
// the last.
std::vector<std::int64_t> FdsQuotas(std::int64_t remaining, int workers);

// The fraction of design space of the model over the design, with the
// evaluator's values (the caller sets it to return variances when it wants
// them). a is the model's parameter count less one, c the run count, for the
// G efficiency (a + 1) 100 / (c max); points, bins and radius 0 select the
// math preferences. Message 269 and the empty result when no point gives a
// value; "Model is empty." passes to the caller.
FdsResult ComputeFDS(OoDesign& design, const OoUserModel& model, const OoPredictionEvaluator* evaluator, double a,
                     double residualDf, double c, bool spherical, double radius, int points, int bins, int coding);
