#pragma once
// OoOptimization: the numerical optimization of one design: the criteria
// (one per factor not held constant, then a response, a propagation-of-error
// and a standard-error criterion per response), their goals, the search
// ranges of the factors, the overall desirability function and the kept
// solutions. Each design owns one and keeps it in step with its factors and
// responses; views that need a private variant work on copies.
//
// Every query over the criteria goes through a filter (ECriterionFilter).
#include "foundation/values/OoCombinationIterator.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoFloatRange.h"
#include "foundation/values/OoZRArray.h"
#include "numerics/OoNelderMead.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"

#include <memory>
#include <string>
#include <vector>

class OoDesign;
class OoFactor;
class OoRandomPointSampler;

// Criterion filters (PassesFilter). Every filter but kFilterAll and
// kFilterStdErrors first requires the included flag. A usable model reports
// itself valid and, for a propagation-of-error criterion, is not empty.
enum ECriterionFilter : std::int32_t {
  // Every included criterion: the listed criteria.
  kFilterListed = 0,
  // Factor criteria, and other criteria with a usable model: those the search takes.
  kFilterInSearch = 1,
  // Non-factor criteria with a usable model.
  kFilterResponseModels = 2,
  // As kFilterInSearch, less criteria whose goal is none and hidden on the report.
  kFilterReported = 3,
  // Criteria in the overall desirability: a valid model, a goal other than
  // none, and not a factor criterion marked as in no model.
  kFilterDesirability = 4,
  // As kFilterDesirability.
  kFilterDesirabilityAlso = 5,
  // As kFilterResponseModels: the criteria of the graphical optimization.
  kFilterGraphical = 6,
  // Every criterion, included or not.
  kFilterAll = 7,
  // Standard-error criteria, included or not.
  kFilterStdErrors = 8,
};
class OoModelGraphData;

// One kept solution, or the current point of the views.
struct OoOptiSolution {
  OoFloatArray point;
  OoFloatArray values;
  OoFloatArray desirabilities;
  double overall = 0.0;
  double overallWithoutIntervals = 0.0;
};

// A factor's search range and its value in the latest random start.
struct OoOptiFactorRange {
  double low = 0.0;
  double high = 0.0;
  double start = kMissingValue;
};

class OoOptimization : public OoOptimizable {
 public:
  // Empty lists, current solution -1, graph criterion -2, combination count
  // 1, penalty scale 0, every flag clear.
  explicit OoOptimization(OoDesign* design);
  // A copy for the given design; its desirability function lists nothing
  // until it is rebuilt.
  OoOptimization(const OoOptimization& other, OoDesign* design);
  // As the copy, the lists and criteria moved out of other (which is left
  // empty, to be destroyed): a design read from a file taken into the open
  // study.
  OoOptimization(OoOptimization&& other, OoDesign* design);
  OoOptimization(const OoOptimization&) = delete;
  OoOptimization& operator=(const OoOptimization&) = delete;
  ~OoOptimization() override;

  // ---------------------------------------------------------------- the minimiser's view
  // The penalized objective at the search variables' values: 1e10 outside
  // the search ranges or the feasible region, else the scaled penalty sum
  // less the overall desirability.
  double Objective(const IRealArray& point) override;
  int GetVariableCount() const override { return static_cast<int>(searchVariables.size()); }
  // The search range of the factor behind variable i.
  void GetBounds(int i, double& low, double& high) const override;
  // Keeps a vertex's mixture components within their totals: a sum above the
  // total is scaled down to it, a sum at or below it is left for the
  // dependent component to make up.
  void ApplyConstraints(IRealArray& vertex) override;
  double GetTolerance() const override { return 1e-6; }
  int GetMaxIterations() const override { return 5000; }
  // The factor letter of the factor behind variable i.
  std::string GetVariableName(int i) const override;

  // ---------------------------------------------------------------- criteria list
  // Rebuilds the criteria from the design (nothing for study type none);
  // without reset every new criterion takes over the goals of the old one of
  // the same index and kind.
  void RebuildCriteria(bool reset);
  // Every criterion, factor range, solution, start point and design run gone.
  void ClearCriteria();
  void ClearSolutions();
  // Releases the two cached model-graph data objects.
  void ReleaseModels();
  // Removes the criteria of factors first .. first + count - 1 and lowers
  // the index of the later factor criteria by count.
  void DeleteFactors(int first, int count);
  // Factors were inserted at first .. first + count - 1: the later factor
  // criteria move up by count (their goals stay with their factors) and the
  // new factors get the range of a numeric factor, -1 to 1.
  void InsertFactors(int first, int count);
  // Removes the criteria of the responses at positions first .. first +
  // count - 1; the design calls it before it removes the responses.
  void DeleteResponses(int first, int count);
  bool HasNoCriteria() const { return criteria.empty(); }

  // ---------------------------------------------------------------- response criteria
  // The response criterion's goals reset to the response's data range.
  void ResetResponseCriterion(int id);
  // The response criterion's goal limits follow a new transformation.
  void OnResponseTransformChanged(int id, const OoTransform& transform);
  void InvalidateResponseModels(int id);
  // Some response-side criterion of the response (its prediction, POE,
  // standard error or interval) carries a goal other than none.
  bool HasResponseGoal(int id) const;
  // The response criterion's goals take the response's current data range;
  // the limits the user set stay, those at the old range's ends follow it.
  void UpdateResponseRange(int id);
  // Gives the response at the position its three criteria's models and ranges;
  // criterion is the position of its response criterion in the list.
  void RefreshResponseCriteria(int position, std::size_t criterion);
  // Inserts three criteria with default goals per new response, in response order.
  void AddResponseCriteria(int first, int count, bool update);
  // A factor criterion for the design's factor.
  void SetCriterionModel(OoOptiCriterion& criterion, const std::shared_ptr<OoFactor>& factor, int index,
                         const OoFloatRange& range, const OoDesign& design);
  // The three criteria of one response (by position) or of all, as progress jobs.
  void UpdateResponseModels(int position);
  void UpdateAllResponseModels();
  // Applies a stored goal to the criterion of that kind and index; false
  // when there is none.
  bool SetCriterionActive(int kind, int index, bool notInAnyModel, const OoOptiGoal& goal);
  // Switches the display scale of the response's criterion (kind 1 or 4);
  // the previous scale, 1 when there is no such criterion.
  int SetResponseCriterionScale(int id, int scale);
  void UpdateCurvatureFlags();
  // Marks the factor criteria whose factor no response model uses: such a
  // numeric factor is held "equal to" the middle of its range (a categoric
  // one at level 0), and a factor used again goes back to "is in range".
  // Discrete numeric factors are marked too.
  void UpdateFactorUsage();
  bool IsResponseInDesirability(int id) const;
  // True when x is a valid value of the factor; otherwise message 61, 81 or
  // 129 is shown and the result is false.
  bool CheckFactorValue(int factor, double x) const;
  // The factor goals that pass the filter lie in their factors' ranges
  // (CheckFactorValue shows why not).
  bool CheckFactorGoalsInRange(int filter);
  // Every target goal of a response, POE or standard-error criterion that
  // passes the filter lies within its limits.
  bool CheckTargetsWithinLimits(int filter);
  // The goals can be searched: factor goals in range, response targets within
  // their limits, and mixture components set "equal to" values that the
  // other components can still complete to the mixture total (message 126
  // otherwise). editedPosition is the position of the criterion being
  // edited among the mixture-component criteria.
  bool ValidateGoals(int filter, int editedPosition);
  // Every standard-error criterion included exactly when the math preference
  // IncludeStdErrorModels is set.
  void ApplyStdErrorPreference(int code);

  // ---------------------------------------------------------------- queries
  bool PassesFilter(const OoOptiCriterion& criterion, int filter) const;
  int CountCriteria(int filter) const;
  // The n-th criterion that passes; the first of the list when fewer pass
  // (callers keep n below CountCriteria of a non-empty list).
  OoOptiCriterion& GetCriterion(int n, int filter);
  // -1 when the criterion does not pass.
  int GetCriterionPosition(const OoOptiCriterion& criterion, int filter) const;
  // The response criterion (kind 1) of the response; null when none.
  OoOptiCriterion* FindResponseCriterion(int id);
  // Names of the passing criteria, marked "* " (factor in no model), "# "
  // (discrete numeric factor) or "^ " (response adjusted for curvature).
  void GetCriterionNames(std::vector<std::string>& out, int filter) const;
  bool HasCpkGoal() const;
  // Sets the bits of the factors that the models of the criteria in play use
  // (included, valid model, a goal, not a factor in no model, not a factor
  // "in range"), then the optimization's own used-factor bits; clear empties
  // the bits first.
  void GetUsedFactors(OoFactorBits& bits, bool clear) const;
  const std::vector<OoOptiCriterion>& GetCriteria() const { return criteria; }
  std::vector<OoOptiCriterion>& GetCriteria() { return criteria; }

  // ---------------------------------------------------------------- ranges and access
  // One range per factor: (-1, 1) numeric, the run values' range for a
  // component, (0, model columns) categoric.
  void ResetFactorRanges();
  void CopyFactorRanges(std::vector<std::pair<double, double>>& out) const;
  const OoOptiFactorRange& GetFactorRange(int i) const { return factorRanges.at(static_cast<std::size_t>(i)); }
  std::size_t GetFactorRangeCount() const { return factorRanges.size(); }
  OoDesirabilityFn& GetDesirabilityFn() { return *desirability; }
  int GetFactorCount(bool all) const;
  OoFactor* GetFactor(int i) const;
  std::vector<bool> GetOverlayFlags() const { return overlayFlags; }
  // Three flags per criterion kept for the graphical optimization set-up.
  void ResizeOverlayFlags(std::size_t n) { overlayFlags.assign(n, false); }
  void SetOverlayFlag(bool on, std::size_t bit) {
    if (bit < overlayFlags.size()) overlayFlags[bit] = on;
  }
  void TakeOverlayFlags(std::vector<bool>&& flags) { overlayFlags = std::move(flags); }
  const OoSortableArray<bool>& GetUsedFactorFlags() const { return usedFactors; }

  // ---------------------------------------------------------------- graph data (OptimizationGraphData.cpp)
  // The graph data of the optimization graphs (optimizationGraphs set: the
  // desirability over the default region -1 to 1, 0 to 1 for a mixture
  // study, ranges kept per response) or of the overlay graphs, made on first
  // use; every call gives it one flag per solution.
  std::shared_ptr<OoModelGraphData> GetModelGraphData(bool optimizationGraphs);
  // The cached graph data, possibly empty, unchanged.
  std::shared_ptr<OoModelGraphData> PeekModelGraphData(bool optimizationGraphs) const {
    return optimizationGraphs ? optimizationGraphData : overlayGraphData;
  }
  // Each factor's axis on the optimization graphs shows the goal limits of
  // its factor criterion with a valid model, else its default range.
  void SetGraphAxesToLimits();

  // ---------------------------------------------------------------- numerical search (OptimumSearch.cpp)
  // The multi-start search for the settings of highest overall desirability:
  // for every combination of the discrete factors' levels, local searches
  // from design runs (the first combination only) and from random feasible
  // points; fills the sorted solutions and the start points. Runs on the
  // calling thread with a progress display ("Searching...") and Cancel: a
  // cancelled search throws CancelException (kSearchCancelledText) and leaves
  // the solutions, start points, current solution and factor ranges as they
  // were, the search not done.
  void SearchOptimum();
  static constexpr const char* kSearchCancelledText = "The numerical optimization was cancelled.";
  // Response-side criteria with a usable model whose overlay limits are both
  // missing take them (and the show-interval flag) from their goals.
  void DeriveOverlayLimits();
  // Every factor criterion's goal limits become its factor's search range.
  void CopyFactorLimitsToRanges();
  // A new iterator over the levels of the discrete factors; the combination
  // count is its count, 1 when below 2 or too large. More combinations than a
  // walk takes (kCombinationWalkLimit) are walked through a bounded list: the
  // combinations of the design's runs, then a seeded sample of the others;
  // the count is then the list's length.
  void BuildCombinationIterator();
  // The discrete factors not held "equal to" take the levels of the
  // current combination.
  void ApplyCombination();
  // To the next combination; false after the last.
  bool NextCombination();
  // A random feasible start: each factor's start value, and the search
  // variables' values in start; false when the sampler finds no point.
  bool NextRandomStart(OoFloatArray& start, const OoRandomPointSampler& sampler);
  bool DrawRandomStart(const OoRandomPointSampler& sampler);
  // No recorded start point equals the point exactly (false without factors).
  bool IsNewStartPoint(const OoFloatArray& point) const;
  int GetStartPointCount() const { return static_cast<int>(startPoints.size()); }
  const OoFloatArray& GetStartPoint(int i) const { return startPoints.at(static_cast<std::size_t>(i)); }
  // The tolerance of AddSolution for the math preference OptiDupSense s:
  // 0.001 * 200^s.
  static double DuplicateTolerance(double sense);
  // Start points are recorded up to this count.
  static constexpr int kMaxStartPoints = 32767;
  // Solutions whose overall desirability is below this are not kept.
  static constexpr double kMinKeptDesirability = 1e-4;
  bool AreIntervalGoalsPresent() const { return intervalGoals; }
  bool HaveResultsChanged() const { return resultsChanged; }
  void ClearResultsChanged() { resultsChanged = false; }
  // The solution the views show; -1 when none.
  int GetCurrentSolution() const { return currentSolution; }
  // i when it names a solution, else -1.
  void SetCurrentSolution(int i) { currentSolution = i >= 0 && i < GetSolutionCount() ? i : -1; }
  // Solution i becomes the current one and the current point a copy of its
  // record; throws std::out_of_range "Value out of range" for a bad index.
  void SelectSolution(int i);
  // The response the graphs follow: -2 never set, -1 the desirability, 0
  // to n - 1 the n criteria of kFilterResponseModels, n all responses.
  int GetGraphCriterion() const { return graphCriterion; }
  void SetGraphCriterion(int i) { graphCriterion = i; }

  // ---------------------------------------------------------------- overlay graph criteria
  // The kind of an interval end among the overlay graph's functions.
  static constexpr int kOverlayIntervalEnd = 4;
  // The functions the overlay graph contours, for the criteria that pass the
  // filter: each criterion's model (its kind, its position k among the
  // passing ones) and, for a response criterion that shows an interval, the
  // interval end at each overlay limit that is set (kind 4, position k), low
  // before high. The functions belong to the criteria.
  void CreateOverlayGraphCriteria(std::vector<OoFn*>& functions, std::vector<int>& positions, std::vector<int>& kinds,
                                  int filter);

  // Sorts the factors into mixture components, discrete factors and search variables.
  void SetupSearchVariables();
  // Completes the dependent mixture components of a full factor point in
  // place; the first value becomes missing when no feasible completion exists.
  void CompleteMixture(OoFloatArray& point) const;
  // The full factor point of the search variables' values: the discrete
  // factors at their current values, the mixture completed.
  void ToFactorPoint(const IRealArray& variables, OoFloatArray& point) const;
  // The criteria's values and desirabilities at a full factor point (the
  // reported criteria, in order) and the overall desirability.
  bool EvaluatePoint(const OoFloatArray& point, OoOptiSolution& record);
  bool EvaluateCurrentPoint(const OoFloatArray& point) { return EvaluatePoint(point, currentPoint); }
  // Offers a point to the solutions: a duplicate of a kept solution (every
  // factor's difference times its width within the tolerance) improves that
  // solution in place and answers false; a full list (MaxOptSolns) replaces its
  // first worst solution unless that one is better.
  bool AddSolution(const OoFloatArray& point, const OoFloatArray& widths, double tolerance);
  const OoFloatArray& GetDiscreteValues() const { return discreteValues; }
  OoNelderMead& GetMinimiser() { return *minimiser; }
  const OoCombinationIterator& GetCombinationIterator() const { return *combinations; }
  const OoSortableArray<int>& GetSearchVariables() const { return searchVariables; }
  const OoSortableArray<int>& GetDiscreteFactors() const { return discreteFactors; }
  const OoSortableArray<int>& GetMixtureComponents() const { return mixtureComponents; }

  int GetSolutionCount() const { return static_cast<int>(solutions.size()); }
  // Solution i, or the current point for -1 (and any index out of range).
  const OoOptiSolution& GetSolution(int i) const;
  // Throws std::out_of_range "Value out of range" for a bad index.
  const OoOptiSolution& GetSolutionChecked(int i) const;
  // Overall desirability of solution i (-1: the current point); 0 for any other index.
  double GetSolutionValue(int i) const;
  double GetSolutionValueNoIntervals(int i) const;
  // Factor j, or criterion value slot j, of solution i; 0 for a bad index.
  double GetSolutionFactorValue(int i, int j) const;
  double GetSolutionCriterionValue(int i, int j) const;
  int GetCombinationCount() const { return combinationCount; }
  bool IsSearchDone() const { return searchDone; }
  // The design runs over which the views compute observed ranges: copied
  // from the design-level analysis record's used runs when the list is empty.
  void FillDesignRuns();
  int GetDesignRunCount() const { return static_cast<int>(runList.size()); }
  int GetDesignRun(int i) const { return runList.at(static_cast<std::size_t>(i)); }
  void GetDesignRunPoint(int i, OoFloatArray& point) const;
  void ClearSearchDone() { searchDone = false; }
  double GetPenaltyScale() const { return penaltyScale; }

  // Flags kept for the criteria views' legend.
  bool factorNotInModel = false;
  bool discreteNumericPresent = false;
  bool curvaturePresent = false;

 private:
  // The search itself (SearchOptimum keeps and restores what it changes).
  void RunSearch();
  // The shared member list of the copy and the move (OoOptimization.cpp).
  struct FromOther {};
  template <typename Other>
  OoOptimization(FromOther, Other&& other, OoDesign* design);

  // The factor criteria's models made again over this design's factors when
  // they were made for another (the design copied or moved from).
  void RemakeFactorModels(const OoDesign* previous);
  // The list a rebuild that keeps the settings would make is the list held:
  // each criterion stays, as a new one given its old settings would be.
  void KeepCriteriaInPlace();
  // The criteria made anew (a criterion of each factor not held constant,
  // then each response's), each given the settings of the old one of its
  // kind and index unless reset.
  void MakeCriteriaAnew(bool reset);
  OoFloatRange ResponseDataRange(int id) const;
  // The design has a mixture group of its own (flag clear).
  bool HasOwnMixtureGroups() const;
  // The dependent component of each own mixture group in group order (-1 for
  // a group whose components are all discrete), or of the single mixture.
  std::vector<int> FindDependentComponents() const;

  OoSortableArray<int> runList;
  OoDesign* design = nullptr;
  int currentSolution = -1;
  int graphCriterion = -2;
  OoSortableArray<int> mixtureComponents;
  OoOptiSolution currentPoint;
  OoSortableArray<bool> usedFactors;
  std::shared_ptr<OoModelGraphData> optimizationGraphData;
  std::shared_ptr<OoModelGraphData> overlayGraphData;
  std::vector<OoOptiFactorRange> factorRanges;
  std::vector<OoOptiCriterion> criteria;
  std::vector<OoOptiSolution> solutions;
  OoFloatArrayArray startPoints;
  std::vector<bool> overlayFlags;
  OoSortableArray<int> searchVariables;
  OoSortableArray<int> discreteFactors;
  OoFloatArray discreteValues;
  int combinationCount = 1;
  double penaltyScale = 0.0;
  bool hasMixtureComponents = false;
  bool searchDone = false;
  bool resultsChanged = false;
  bool intervalGoals = false;
  std::unique_ptr<OoDesirabilityFn> desirability;
  std::unique_ptr<OoNelderMead> minimiser;
  std::unique_ptr<OoCombinationIterator> combinations;
  // The bounded walk of a search over more combinations than a walk takes
  // (empty otherwise) and its current position.
  std::vector<std::vector<int>> combinationWalk;
  std::size_t combinationStep = 0;
};
