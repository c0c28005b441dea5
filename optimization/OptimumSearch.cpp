// The numerical optimum search of OoOptimization: the set-up of the ranges,
// the desirability and the discrete combinations, the multi-start loop over
// design runs and random feasible points, the random starts, and the polish
// of each local search's result.
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "numerics/OoNelderMead.h"
#include "factors/constraints/OoRandomPointSampler.h"
#include "optimization/OoIntervalEndPointModel.h"
#include "optimization/OoOptimization.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

// Node kinds whose cached views show search results: the optimization
// graphs, the overlay graph and the point prediction.
constexpr int kOptimizationGraphsNode = 16;
constexpr int kOverlayGraphNode = 21;
constexpr int kPointPredictionNode = 27;

bool IsHeldEqual(const OoOptiCriterion& c) { return c.GetGoal().GetKind() == kGoalEqualTo; }

const OoOptiCriterion* FindFactorCriterion(const std::vector<OoOptiCriterion>& criteria, int factor) {
  for (const OoOptiCriterion& c : criteria)
    if (c.GetKind() == kCriterionFactor && c.GetIndex() == factor) return &c;
  return nullptr;
}

// Sets the penalty scale for the life of a search and back to 0 after it,
// whichever way the search ends.
class PenaltyScaleScope {
 public:
  explicit PenaltyScaleScope(double& scale) : m_scale(scale) {}
  ~PenaltyScaleScope() { m_scale = 0.0; }
  PenaltyScaleScope(const PenaltyScaleScope&) = delete;
  PenaltyScaleScope& operator=(const PenaltyScaleScope&) = delete;

 private:
  double& m_scale;
};

}  // namespace

double OoOptimization::DuplicateTolerance(double sense) {
  const double lowest = std::log10(0.001);
  return std::pow(10.0, (std::log10(0.2) - lowest) * sense + lowest);
}

// ====================================================================== set-up

void OoOptimization::DeriveOverlayLimits() {
  for (OoOptiCriterion& c : criteria) {
    if (!PassesFilter(c, kFilterResponseModels)) continue;
    OoOptiDisplayRecord record;
    c.FillDisplayRecord(record);
    OoOptiGoal& g = record.goal;
    if (!IsMissing(g.GetOverlayLimits().low) || !IsMissing(g.GetOverlayLimits().high)) continue;
    const OoFloatRange limits = g.GetLimits();
    const int uses = g.UsesInterval() ? 1 : 0;
    switch (g.GetKind()) {
      case kGoalMaximize:
        g.SetOverlayLimits(limits.low, kMissingValue);
        g.SetSecondIntervalFlag(uses);
        break;
      case kGoalMinimize:
        g.SetOverlayLimits(kMissingValue, limits.high);
        g.SetSecondIntervalFlag(uses);
        break;
      case kGoalTarget:
      case kGoalCpk:
        g.SetOverlayLimits(limits.low, limits.high);
        break;
      case kGoalInRange: {
        // Plain limits around all the data would bound nothing.
        const bool bothSet = !IsMissing(limits.low) && !IsMissing(limits.high);
        if (!uses && bothSet && limits.Contains(g.DataRange())) break;
        g.SetOverlayLimits(limits.low, limits.high);
        g.SetSecondIntervalFlag(uses);
        break;
      }
      default:
        break;
    }
    c.SetGoal(g);
  }
}

void OoOptimization::CopyFactorLimitsToRanges() {
  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || c.GetIndex() < 0) continue;
    const std::size_t i = static_cast<std::size_t>(c.GetIndex());
    if (i >= factorRanges.size()) continue;
    factorRanges[i].low = c.GetLimits().low;
    factorRanges[i].high = c.GetLimits().high;
  }
}

namespace {

// The level of each discrete factor at every run (one list per run), as the
// combination walk counts them: the index of the run's value among the
// discrete level values of a restricted goal, the level the value names
// otherwise, 0 where the radix is not above 1; -1 where the run's value names
// no level.
std::vector<std::vector<int>> RunCombinations(const OoDesign* design, const std::vector<OoOptiCriterion>& criteria,
                                              const OoSortableArray<int>& discrete, const OoZRArray<int>& radices) {
  std::vector<std::vector<int>> out;
  if (design == nullptr) return out;
  OoFloatArray point;
  for (int run = 0; run < design->GetRunCount(); ++run) {
    design->GetRunPoint(point, run);
    std::vector<int> levels(discrete.size(), 0);
    for (std::size_t j = 0; j < discrete.size(); ++j) {
      if (radices[j] <= 1) continue;
      const std::size_t f = static_cast<std::size_t>(discrete[j]);
      const OoOptiCriterion* c = FindFactorCriterion(criteria, discrete[j]);
      if (f >= point.size() || c == nullptr || !c->GetFactor()) {
        levels[j] = -1;
        continue;
      }
      int level = -1;
      if (c->GetGoal().GetRestrictDiscrete()) {
        const OoFloatArray values = c->GetFactor()->GetLevelValues();
        for (std::size_t k = 0; k < values.size(); ++k)
          if (IsNearlyEqual(values[k], point[f], 3e-12)) level = static_cast<int>(k);
      } else {
        level = c->GetFactor()->LevelOfRunValue(point[f]);
      }
      levels[j] = level >= 0 && level < radices[j] ? level : -1;
    }
    out.push_back(std::move(levels));
  }
  return out;
}

}  // namespace

void OoOptimization::BuildCombinationIterator() {
  OoZRArray<int> radices(discreteFactors.size(), 0);
  for (std::size_t j = 0; j < discreteFactors.size(); ++j) {
    const OoOptiCriterion* c = FindFactorCriterion(criteria, discreteFactors[j]);
    if (!c || !c->GetFactor()) continue;
    if (IsHeldEqual(*c))
      radices[j] = 1;
    else if (c->GetGoal().GetRestrictDiscrete())
      radices[j] = static_cast<int>(c->GetFactor()->GetLevelValues().size());
    else
      radices[j] = c->GetFactor()->GetDegreesOfFreedom(false) + 1;
  }
  combinations = std::make_unique<OoCombinationIterator>(radices);
  combinationWalk.clear();
  combinationStep = 0;
  if (ExceedsCombinationWalkLimit(radices)) {
    combinationWalk = BoundedCombinations(radices, RunCombinations(design, criteria, discreteFactors, radices));
    combinationCount = static_cast<int>(combinationWalk.size());
    return;
  }
  const std::uint32_t count = combinations->Count();
  combinationCount = combinations->CountFits() && count >= 2 ? static_cast<int>(count) : 1;
}

bool OoOptimization::NextCombination() {
  if (combinationWalk.empty()) return combinations->Next();
  if (combinationStep + 1 >= combinationWalk.size()) return false;
  ++combinationStep;
  return true;
}

void OoOptimization::ApplyCombination() {
  for (std::size_t j = 0; j < discreteFactors.size(); ++j) {
    const OoOptiCriterion* c = FindFactorCriterion(criteria, discreteFactors[j]);
    if (!c || IsHeldEqual(*c)) continue;
    const int level =
        combinationWalk.empty() ? (*combinations)[static_cast<int>(j)] : combinationWalk[combinationStep][j];
    if (c->GetGoal().GetRestrictDiscrete() && c->GetFactor()) {
      const OoFloatArray values = c->GetFactor()->GetLevelValues();
      if (level >= 0 && static_cast<std::size_t>(level) < values.size()) {
        discreteValues[j] = values[static_cast<std::size_t>(level)];
        continue;
      }
    }
    discreteValues[j] = level;
  }
}

// ====================================================================== start points

bool OoOptimization::DrawRandomStart(const OoRandomPointSampler& sampler) {
  const std::size_t n = factorRanges.size();
  std::vector<double> lows(n, 0.0);
  std::vector<double> highs(n, 0.0);
  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || c.GetIndex() < 0 || static_cast<std::size_t>(c.GetIndex()) >= n) continue;
    const std::size_t i = static_cast<std::size_t>(c.GetIndex());
    const OoOptiFactorRange& r = factorRanges[i];
    lows[i] = std::max(c.GetLimits().low, r.low);
    highs[i] = std::min(c.GetLimits().high, r.high);
    if (lows[i] > highs[i]) std::swap(lows[i], highs[i]);
  }
  for (std::size_t j = 0; j < discreteFactors.size(); ++j) {
    const std::size_t i = static_cast<std::size_t>(discreteFactors[j]);
    if (i < n) lows[i] = highs[i] = discreteValues[j];
  }
  OoFloatArray point;
  sampler.Sample(point, lows, highs);
  if (point.empty()) return false;
  for (std::size_t i = 0; i < n && i < point.size(); ++i) factorRanges[i].start = point[i];
  return true;
}

bool OoOptimization::NextRandomStart(OoFloatArray& start, const OoRandomPointSampler& sampler) {
  if (!DrawRandomStart(sampler)) return false;
  start.assign(searchVariables.size(), 0.0);
  for (std::size_t i = 0; i < searchVariables.size(); ++i)
    start[i] = factorRanges.at(static_cast<std::size_t>(searchVariables[i])).start;
  return true;
}

bool OoOptimization::IsNewStartPoint(const OoFloatArray& point) const {
  if (GetFactorCount(true) == 0) return false;
  return std::none_of(startPoints.begin(), startPoints.end(), [&](const OoFloatArray& p) {
    return p.size() == point.size() && std::equal(p.begin(), p.end(), point.begin());
  });
}

// ====================================================================== the search

namespace {

// The design runs a search may start from, in random order: each factor at
// its fixed value ("is equal to" a level) or inside its search range.
std::vector<int> QualifyingRuns(const OoDesign& design, const std::vector<OoOptiCriterion>& criteria,
                                const std::vector<OoOptiFactorRange>& ranges) {
  OoFloatArray fixed(ranges.size(), kMissingValue);
  for (const OoOptiCriterion& c : criteria) {
    if (c.GetKind() != kCriterionFactor || !c.GetFactor() || !IsHeldEqual(c)) continue;
    if (!c.GetFactor()->IsCategoric() && !c.GetGoal().GetRestrictDiscrete()) continue;
    if (c.GetIndex() >= 0 && static_cast<std::size_t>(c.GetIndex()) < fixed.size())
      fixed[static_cast<std::size_t>(c.GetIndex())] = c.GetGoal().GetGoalValue();
  }
  std::vector<int> runs;
  OoFloatArray point;
  for (int run = 0; run < design.GetRunCount(); ++run) {
    design.GetRunPoint(point, run);
    bool qualifies = point.size() >= ranges.size();
    for (std::size_t i = 0; i < ranges.size() && qualifies; ++i) {
      if (!IsMissing(fixed[i]))
        qualifies = IsNearlyEqual(point[i], fixed[i], 3e-12);
      else
        qualifies = OoFloatRange(ranges[i].low, ranges[i].high).Locate(point[i]) == 1;
    }
    if (qualifies) runs.push_back(run);
  }
  ShuffleIndices(std::span<int>(runs));
  return runs;
}

// The polish of a local search's result: the simplex search stops once its
// values agree to its tolerance, often short of a corner or of a flat
// optimum, so that starts ending at one optimum would land at many nearby
// points. Each round moves the variables pressed against a bound onto it,
// then minimises the others again from a small simplex, until a round moves
// every variable less than kPolishSettled of its range.
constexpr double kPolishStepFraction = 1e-3;
constexpr double kPolishTolerance = 1e-13;
constexpr double kPolishSettled = 1e-6;
// A variable this close to a bound (a fraction of its range) is pressed against it.
constexpr double kPressedFraction = 1e-3;
constexpr int kMaxPolishRounds = 50;

// The optimization's objective over some of its search variables, the others
// held, each free variable scaled to 0..1 over its range (and kept inside it)
// so that the tolerance is a fraction of every range. Remembers the lowest
// point it was asked about.
class FreeVariablesTarget : public OoOptimizable {
 public:
  FreeVariablesTarget(OoOptimization& o, const OoFloatArray& point, const std::vector<std::size_t>& free,
                      const OoFloatArray& lows, const OoFloatArray& ranges, double value)
      : m_o(o), m_point(point), m_free(free), m_lows(lows), m_ranges(ranges), m_best(point), m_bestValue(value) {}

  double Objective(const IRealArray& scaled) override {
    Unscale(scaled);
    const double value = m_o.Objective(m_point);
    if (value < m_bestValue) {
      m_bestValue = value;
      m_best = m_point;
    }
    return value;
  }
  int GetVariableCount() const override { return static_cast<int>(m_free.size()); }
  void GetBounds(int, double& low, double& high) const override {
    low = 0.0;
    high = 1.0;
  }
  void ApplyConstraints(IRealArray& scaled) override {
    Unscale(scaled);
    m_o.ApplyConstraints(m_point);
    for (std::size_t k = 0; k < m_free.size(); ++k)
      *scaled.ElementPtr(k) = (m_point[m_free[k]] - m_lows[m_free[k]]) / m_ranges[m_free[k]];
  }
  double GetTolerance() const override { return kPolishTolerance; }
  int GetMaxIterations() const override { return m_o.GetMaxIterations(); }
  std::string GetVariableName(int i) const override {
    return m_o.GetVariableName(static_cast<int>(m_free.at(static_cast<std::size_t>(i))));
  }

  OoFloatArray Scaled() const {
    OoFloatArray u(m_free.size(), 0.0);
    for (std::size_t k = 0; k < m_free.size(); ++k)
      u[k] = (m_point[m_free[k]] - m_lows[m_free[k]]) / m_ranges[m_free[k]];
    return u;
  }
  const OoFloatArray& Best() const { return m_best; }
  double BestValue() const { return m_bestValue; }

 private:
  void Unscale(const IRealArray& scaled) {
    for (std::size_t k = 0; k < m_free.size() && k < scaled.Size(); ++k)
      m_point[m_free[k]] = m_lows[m_free[k]] + std::clamp(scaled.ValueAt(k), 0.0, 1.0) * m_ranges[m_free[k]];
  }

  OoOptimization& m_o;
  OoFloatArray m_point;
  const std::vector<std::size_t>& m_free;
  const OoFloatArray& m_lows;
  const OoFloatArray& m_ranges;
  OoFloatArray m_best;
  double m_bestValue;
};

// A variable near a bound is pressed against it when the objective there is no
// higher than at the point and no higher than a step inside: such variables move
// onto their bounds. Answers the variables left free.
std::vector<std::size_t> PressOntoBounds(OoOptimization& o, OoFloatArray& x, double& value, const OoFloatArray& lows,
                                         const OoFloatArray& ranges) {
  std::vector<std::size_t> free;
  for (std::size_t i = 0; i < x.size(); ++i) {
    if (!(ranges[i] > 0.0)) continue;
    const double high = lows[i] + ranges[i];
    const bool lower = x[i] - lows[i] < high - x[i];
    const double bound = lower ? lows[i] : high;
    const double step = kPressedFraction * ranges[i];
    bool pressed = false;
    if (std::fabs(x[i] - bound) <= step) {
      OoFloatArray moved = x;
      moved[i] = bound;
      const double atBound = o.Objective(moved);
      OoFloatArray inside = x;
      inside[i] = lower ? bound + step : bound - step;
      pressed = atBound <= value && atBound <= o.Objective(inside);
      if (pressed) {
        x = std::move(moved);
        value = atBound;
      }
    }
    if (!pressed) free.push_back(i);
  }
  return free;
}

// Components that overfill a mixture are read scaled back onto its edge,
// so that the objective is flat beyond the edge and a local search may stop
// anywhere out there, at a point whose blend is no optimum of the edge: the
// polish starts from the blend the objective read, on the edge itself.
void MoveOntoMixture(OoOptimization& o, OoFloatArray& x, double& value) {
  if (o.GetMixtureComponents().empty()) return;
  OoFloatArray point;
  o.ToFactorPoint(x, point);
  const OoSortableArray<int>& variables = o.GetSearchVariables();
  OoFloatArray read = x;
  for (std::size_t i = 0; i < read.size() && i < variables.size(); ++i) {
    const auto f = static_cast<std::size_t>(variables[i]);
    if (f < point.size() && !IsMissing(point[f])) read[i] = point[f];
  }
  const double there = o.Objective(read);
  if (!(there <= value)) return;
  x = std::move(read);
  value = there;
}

bool HasSettled(const OoFloatArray& before, const OoFloatArray& after, const OoFloatArray& ranges) {
  for (std::size_t i = 0; i < before.size(); ++i)
    if (std::fabs(after[i] - before[i]) >= kPolishSettled * ranges[i]) return false;
  return true;
}

void PolishLocalOptimum(OoOptimization& o, OoFloatArray& x) {
  OoFloatArray lows(x.size(), 0.0);
  OoFloatArray ranges(x.size(), 0.0);
  for (std::size_t i = 0; i < x.size(); ++i) {
    double high = 0.0;
    o.GetBounds(static_cast<int>(i), lows[i], high);
    ranges[i] = high - lows[i];
    // A mixture's objective reads a point outside the ranges at the point clamped into them.
    x[i] = std::clamp(x[i], lows[i], high);
  }
  double value = o.Objective(x);
  if (value == kNoSolutionValue) return;
  MoveOntoMixture(o, x, value);
  // The polish never asks to go on at the evaluation limit: it keeps the best point found.
  bool alwaysDouble = false;
  bool stop = true;
  OoFloatArray scaledResult;
  for (int round = 0; round < kMaxPolishRounds; ++round) {
    const OoFloatArray before = x;
    const std::vector<std::size_t> free = PressOntoBounds(o, x, value, lows, ranges);
    if (!free.empty()) {
      FreeVariablesTarget target(o, x, free, lows, ranges, value);
      OoNelderMead polish(target, kPolishStepFraction);
      polish.Minimize(target.Scaled(), scaledResult, alwaysDouble, stop);
      if (target.BestValue() < value) {
        x = target.Best();
        value = target.BestValue();
      }
    }
    if (HasSettled(before, x, ranges)) break;
  }
}

}  // namespace

void OoOptimization::SearchOptimum() {
  if (!design) return;
  // What the search changes of the optimization's results, put back when it is cancelled.
  const std::vector<OoOptiSolution> keptSolutions = solutions;
  const OoFloatArrayArray keptStarts = startPoints;
  const int keptCurrent = currentSolution;
  const OoOptiSolution keptPoint = currentPoint;
  const std::vector<OoOptiFactorRange> keptRanges = factorRanges;
  const bool keptIntervalGoals = intervalGoals;
  const bool keptChanged = resultsChanged;
  try {
    RunSearch();
  } catch (const CancelException&) {
    solutions = keptSolutions;
    startPoints = keptStarts;
    currentSolution = keptCurrent;
    currentPoint = keptPoint;
    factorRanges = keptRanges;
    intervalGoals = keptIntervalGoals;
    resultsChanged = keptChanged;
    throw;
  }
}

void OoOptimization::RunSearch() {
  OoTaskProgressUI progress(true);
  progress.SetText("Searching...");
  for (int node : {kOptimizationGraphsNode, kOverlayGraphNode, kPointPredictionNode}) DiscardCachedView(node);

  DeriveOverlayLimits();
  currentSolution = -1;
  CopyFactorLimitsToRanges();
  ApplyStdErrorPreference(4);
  desirability->Rebuild();
  SetupSearchVariables();
  int cycles = OoMathPrefs::GetOptiCycleCount();
  BuildCombinationIterator();
  const int designPointCount = OoMathPrefs::GetOptiNumDesignPoints();
  const bool designStarts = designPointCount > 0;
  const bool continuous = !searchVariables.empty();
  if (!continuous && cycles > 0) cycles = 1;

  intervalGoals = false;
  for (OoOptiCriterion& c : criteria) {
    if (!PassesFilter(c, kFilterDesirability) || !c.UsesIntervalNotTarget()) continue;
    intervalGoals = true;
    if (c.GetLowModel()) ApplyGoalInterval(*c.GetLowModel(), c.GetGoal());
    if (c.GetHighModel()) ApplyGoalInterval(*c.GetHighModel(), c.GetGoal());
  }
  ClearSolutions();

  std::vector<int> runs;
  if (designStarts && design) runs = QualifyingRuns(*design, criteria, factorRanges);
  int designSteps = std::min(designPointCount, static_cast<int>(runs.size()));
  if (!designStarts) designSteps = 0;

  OoFloatArray widths(factorRanges.size(), 0.0);
  for (std::size_t i = 0; i < factorRanges.size(); ++i)
    widths[i] = std::fabs(factorRanges[i].high - factorRanges[i].low);
  const double tolerance = DuplicateTolerance(OoMathPrefs::GetOptiDupSense());

  const OoRandomPointSampler sampler(*design);
  PenaltyScaleScope penaltyScope(penaltyScale);
  const double total = static_cast<double>(designSteps) + static_cast<double>(combinationCount) * cycles;
  double done = 0.0;
  // The answers to the minimiser's question at its evaluation limit hold for the whole search.
  bool alwaysDouble = false;
  bool stop = false;
  std::size_t nextRun = 0;
  OoFloatArray start;
  OoFloatArray startPoint;
  OoFloatArray found;
  OoFloatArray result;

  combinations->Reset();
  combinationStep = 0;
  for (bool firstPass = true;; firstPass = false) {
    int passDesignSteps = firstPass ? designSteps : 0;
    for (int step = 0; step < passDesignSteps + cycles; ++step) {
      done += 1.0;
      if (!progress.SetValue(total > 0.0 ? std::min(1.0, done / total) : 0.0))
        throw CancelException(kSearchCancelledText);
      penaltyScale = 1.0;

      if (step < passDesignSteps) {
        // The next unused design run that passes the run filter and has not been a start.
        bool taken = false;
        while (!taken && nextRun < runs.size()) {
          const int run = runs[nextRun++];
          if (!design->IsRunPointValid(run, false)) continue;
          design->GetRunPoint(startPoint, run);
          taken = IsNewStartPoint(startPoint);
        }
        if (!taken) {
          // The runs are used up: the steps left are random starts.
          passDesignSteps = step + 1;
          continue;
        }
        for (std::size_t j = 0; j < discreteFactors.size(); ++j) {
          const OoOptiCriterion* c = FindFactorCriterion(criteria, discreteFactors[j]);
          if (c && !IsHeldEqual(*c)) discreteValues[j] = startPoint[static_cast<std::size_t>(discreteFactors[j])];
        }
        start.assign(searchVariables.size(), 0.0);
        for (std::size_t i = 0; i < searchVariables.size(); ++i)
          start[i] = startPoint[static_cast<std::size_t>(searchVariables[i])];
      } else {
        ApplyCombination();
        if (!NextRandomStart(start, sampler)) continue;
        ToFactorPoint(start, startPoint);
      }

      if (!continuous) {
        result = startPoint;
      } else {
        if (!minimiser->Minimize(start, found, alwaysDouble, stop)) continue;
        PolishLocalOptimum(*this, found);
        ToFactorPoint(found, result);
      }

      if (result.empty() || IsMissing(result[0]) || !design->IsPointFeasible(result)) continue;
      if (designStarts && !continuous && !IsNewStartPoint(startPoint)) continue;
      if (startPoints.size() < static_cast<std::size_t>(kMaxStartPoints)) startPoints.push_back(startPoint);
      if (desirability->Evaluate(result) >= kMinKeptDesirability) AddSolution(result, widths, tolerance);
    }
    if (OoMathPrefs::GetOptiCycleCount() < 1) break;
    if (!NextCombination()) break;
  }

  progress.SetValue(1.0);
  std::stable_sort(solutions.begin(), solutions.end(),
                   [](const OoOptiSolution& a, const OoOptiSolution& b) { return a.overall > b.overall; });
  resultsChanged = true;
  if (!solutions.empty()) currentSolution = 0;
  searchDone = true;
}
