#pragma once
// OoAnalysisData: the analysis of one response of the document's design. It
// binds the design and the response's id (every response lookup goes through
// the id), keeps a private copy of the response's pre-analysis (which runs
// the analysis uses), of its block factor reduced to the blocks those runs
// use, and of its prediction evaluator, and holds the results of each step:
// fit summary, effects, the least-squares results (current and alternative
// curvature setting) or the mixed-model results, their regression data, case
// diagnostics, the automatic-selection settings and log, and graph data made
// on first request.
//
// Results are replaced, never edited: each step stores a new object by shared
// pointer and readers keep their copy alive. ComputeBlocks returns the object
// to the state without results; InvalidateResults also drops diagnostics,
// graph data, selection state and the response's transformation.
//
// The document holds one per response by shared pointer. Everything runs on
// the window thread.
#include "analysis/selection/OoStepwiseResults.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/OoFloatArray.h"
#include "numerics/OoMatrix.h"
#include "numerics/OoSumSquares.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "model/functions/OoUserModel.h"

#include <armadillo>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class AnovaResults;
class ModelSelector;
class OoAnalysisTraits;
class OoCompModel;
class OoCompModelStdError;
class OoDesign;
class OoDiagGraphData;
class OoEffects;
class OoEffectsGraphData;
class OoFitSummaryResults;
struct OoFitTotals;
class OoHouseTermDecomposition;
class OoModelGraphData;
class OoModelSpace;
class OoModelTerm;
class OoPoeModel;
class OoREMLData;
class OoResponse;
class OoUserModel;
struct OoCaseDiagnostics;

// View states: which road the analysis views take.
inline constexpr int kViewStateUndecided = 0;
inline constexpr int kViewStateModel = 1;
inline constexpr int kViewStateEffects = 2;

// The model row of the totals: the corrected total less the fit's residual.
// A response without variation leaves the model no sum of squares, only its
// degrees of freedom.
void ComputeModelSumSquares(const OoXRegressData& data, OoFitTotals& totals);
// The residual sum of squares and degrees of freedom of the response column
// of a decomposition built with the response: what is left after the
// estimable columns, n - p degrees of freedom.
OoSumSquares GetDecompositionResidualSS(OoHouseTermDecomposition& decomposition);

class OoAnalysisData {
 public:
  // The analysis of the response at the index: no results, default selection
  // settings and an empty log, the response's evaluator copied; a response
  // with a model gives its computational model the terms (coefficients 1),
  // and the computational model takes the response's transformation either
  // way; then ComputeBlocks(true). A null design is a std::runtime_error, an
  // index outside the responses a std::out_of_range.
  OoAnalysisData(OoDesign* design, int responseIndex);
  OoAnalysisData(const OoAnalysisData&) = delete;
  OoAnalysisData& operator=(const OoAnalysisData&) = delete;
  ~OoAnalysisData();

  // ---------------------------------------------------------------- results
  // Drops the fit summary, the effects, the three ANOVA results and both
  // least-squares regression data; takes the design's pre-analysis of the
  // response and its block factor, dropping the block levels the used runs
  // do not have (message 195, shown when showMessage is set); sets the
  // mixed-model flag and the view state.
  void ComputeBlocks(bool showMessage);
  // After any change of data, model, factors or transformation: the results,
  // graph data, selection state and case diagnostics dropped, the response's
  // transformation reset to none and (unless entered by the user) its
  // standard deviation to missing; with resetResponseModels the response's
  // models are reset and the optimization's models of the response
  // invalidated. The view state becomes 0 with resetViewState, else stays.
  void InvalidateResults(bool clearDesignModel, bool showBlockMessage, bool resetResponseModels, bool resetViewState);
  // Empties the diagnostic and model graph data; every effects graph entry stays.
  void ReleaseGraphData();
  // The domain code of the transformation over the used response values (0:
  // it can be applied); otherwise at most one catalogue message is queued
  // for the caller to show. Changes nothing.
  int ValidateTransform(const OoTransform& transform) const;
  // ---------------------------------------------------------------- fit summary (AnalysisFitSummary.cpp)
  // Compares the candidate model orders of the response in a new fit summary
  // (the previous one is released) and, when the response has no model yet,
  // gives it the suggested model. Returns true.
  bool ComputeFitSummary();
  // The response values of the runs used, and the block sum of squares; the
  // totals, the block sum of squares and the pure error go into the fit summary.
  void ComputeFitSummaryTotals(OoFloatArray& values, OoSumSquares& blockSS);
  std::shared_ptr<OoFitSummaryResults> GetFitSummary() const { return m_fitSummary; }

  // The prediction evaluator forgets its mixed-model fit.
  void ClearMixedModelPrediction() { m_predictionEvaluator.ClearMixedModel(); }
  void ResetSelectionLog() { m_selectionLog->Reset(); }
  // The constraint-bounded component effects of a linear mixture fit
  // (BoundedComponentEffects.h) written into the least-squares results:
  // xtxInverse is X'X inverse of the fit (block columns first), the model the
  // response's, the predictions its model function, the reference point the
  // analysis'. Nothing without least-squares results or a model function.
  void ComputeBoundedComponentEffects(const arma::mat& xtxInverse, const OoModelSpace& modelSpace);

  // ---------------------------------------------------------------- bookkeeping (AnalysisBookkeeping.cpp)
  // A new least-squares results record: the categoric sums-of-squares source
  // set when a categoric factor with more than one model column is in the
  // response's model, the factor flags copied, hasModelTerms from the
  // computational model's terms.
  void CreateAnovaResults(const OoSortableArray<bool>& factorFlags);
  // The sums-of-squares type of the least-squares results from the math
  // preferences (CategoricSSType when a multi-column categoric factor is in
  // the model, else NumericSSType). Unless quiet, a type other than the
  // default (Type II categoric, Type III numeric) is questioned with message
  // 207; No takes the default and stores it in the preference. Nothing
  // without least-squares results.
  void ChooseSSType(bool quiet);
  // A whole-plot term of the mixed-model fit (not fitted by ML) that leaves no
  // whole-plot error degrees of freedom; false without mixed-model results.
  bool HasUntestableWholePlotTerm() const;
  // Some model term of the least-squares results has an aliased column; an
  // aliased term of another kind met on the way sets nonModelTermAliased.
  bool HasAliasedModelTerm() const;
  // The design model of the response's analysis traits has a term with a
  // negative exponent; false without traits.
  bool DesignModelHasInverseTerms() const;
  // The response's fitted model can be used: always for a response simulated
  // from an equation; otherwise it needs a model, results in use, and (for a
  // factorial response with an empty model and effects) the user's consent
  // to the mean-only model; then the validity of the model function decides.
  bool IsModelReady() const;
  // The fit summary may suggest a model: no fit summary yet, the runs in one
  // group, the last one not cancelled and rules that are not factorial.
  bool CanSuggestModel() const;
  // The study-type text of the response's analysis traits; empty without traits.
  std::string GetStudyTypeName() const;
  // The inputs of the analysis changed since the last fit.
  bool IsChanged() const { return m_changed; }
  void SetChanged(bool changed) { m_changed = changed; }

  // ---------------------------------------------------------------- setters of the response and the log
  // (AnalysisBookkeeping.cpp) The response's model (its has-model flag follows the term count).
  void SetUserModel(const OoUserModel& model);
  // The terms of the response's computational model.
  void SetResponseModelSpec(const OoUserModel& model);
  // The response's reference point (the base point of a Cox model); empty for null.
  void SetPredictionVector(const OoFloatArray* values);
  // The coding the response's equation is calculated in: 0 coded, 1 real, 2 actual.
  void SetResponseAnalysisKind(int kind);
  // Whether the ANOVA also shows the actual-units equation of a
  // non-hierarchical model.
  void SetIncludeActualModel(bool include);
  // The selection settings become a copy of the response's stored ones; the
  // response's model is set again to itself, refreshing its has-model flag.
  void LoadSelectionSettings();
  void SetSelectionSettings(const OoStepwiseChoices& settings);
  OoStepwiseResults CopySelectionLog() const { return *m_selectionLog; }
  // The log's hierarchical terms added become exactly these terms.
  void SetSelectionLogTerms(const std::vector<OoModelTerm>& terms);
  // A new transformation of the response: the results invalidated (design
  // model kept, block messages shown, view state reset), the standard
  // deviation 0 unless the user entered it, the stored one 0, the
  // transformation copied, and the analysis marked changed.
  void SetTransform(const OoTransform& transform);

  // ---------------------------------------------------------------- setters of result records
  // (AnalysisBookkeeping.cpp)
  static void SetStudyTypeName(AnovaResults& results, std::string text);
  // code: OoUserModel::GetOrderCode of the response's model.
  static void SetModelOrderCode(AnovaResults& results, int code);
  // type: the design's study type.
  static void SetStudyType(AnovaResults& results, int type);
  // The record's values become a copy of the array, or empty for null.
  static void SetModelRecordValues(OoFloatArray& record, const OoFloatArray* values);
  // The evaluator's extra factor, its variance scale recomputed.
  static void SetPredictionExtraFactor(OoPredictionEvaluator& evaluator, double factor);
  // The pre-analysis counts at least one used centre run.
  bool HasCurvatureRuns() const { return m_preanalysis.centerPointCount >= 1; }
  bool HasDiagnostics() const { return m_diagnostics != nullptr; }
  bool HasEffects() const { return m_effects != nullptr; }
  bool HasNoData() const { return m_preanalysis.GetUsedRunCount() <= 0; }
  bool HasViewState() const { return m_viewState != kViewStateUndecided; }
  bool HasModel() const;
  bool ResponseHasModelTerms() const;
  bool IsSimulatedFromEquation() const;
  // The fit takes the mixed-model road with expected mean squares, or with ML.
  bool UsesEMS() const;
  bool UsesML() const;

  // ---------------------------------------------------------------- the analysis (AnalysisDriver.cpp)
  // Fits the response's model: a std::runtime_error "No model specified."
  // (both least-squares results dropped) without terms unless the response
  // is simulated from an equation, "No response data." (the response's model
  // emptied and the results invalidated) without a used run. Then the
  // equation-simulated road, the mixed-model fit or the least-squares fit
  // (twice, one per curvature setting, when FitsBothCurvatureModels), and the
  // fit is published to the response and the optimization. quiet keeps the
  // graph data and asks no sums-of-squares question. A fit's exception
  // (CancelException included) passes through.
  void Analyze(bool quiet);
  // The least-squares road (AnalysisLeastSquares.cpp): fits the response's
  // current model into new least-squares results and regression data; quiet
  // asks no sums-of-squares question.
  void AnalyzeLeastSquares(bool quiet);
  // The mixed-model road (analysis/mixed/AnalysisMixedModel.cpp): the
  // response's current model fitted by REML, or by ML when that is the
  // response's estimation method, into new mixed-model results whose
  // regression data is the REML data; the adjusted covariance, the
  // components-at-zero flag and the prediction evaluator (in mixed-model
  // mode) are set. A saturated fit, or one that reproduces the response,
  // fixes every variance component at 0 and tests nothing. The engine's
  // exceptions (CancelException included) pass through, the new results
  // left with what was filled.
  void AnalyzeMixedModel();
  // The least-squares fit Analyze runs: AnalyzeLeastSquares, unless another
  // fit was put in its place (tests of the driver do). Its contract is
  // AnalyzeLeastSquares': it leaves new least-squares results.
  using LeastSquaresFit = std::function<void(OoAnalysisData& analysis, bool quiet)>;
  void SetLeastSquaresFit(LeastSquaresFit fit) { m_leastSquaresFit = std::move(fit); }
  // Binds the response's computational model to its simulation equation; the
  // residual becomes (0, 0) and the preanalysis the design's.
  void AnalyzeSimulatedResponse();
  // Factorial traits, centre points among the used runs and the curvature
  // term in the model: both curvature settings are fitted.
  bool FitsBothCurvatureModels() const;
  // New effects of the model (dropped first); the estimable model terms.
  // An empty model, effects left empty, when no transformation was applied
  // and no run is used.
  OoUserModel ComputeEffects(const OoUserModel& model);
  // Whether the effects step can be shown: always for a least-squares
  // factorial analysis; for a mixed-model one without block df, from the
  // effects (computed first when missing and computeIfMissing is set).
  bool CanShowEffects(bool computeIfMissing);
  // After the factors' standard deviations changed: the equations and the
  // POE model rebuilt from the least-squares results, or the POE model
  // dropped when no factor varies.
  void BuildEquations();
  // The propagation-of-error model of the response from the fitted model
  // function; left invalid when the fit or the factors' standard deviations
  // do not allow one.
  void BuildPoeModel(const OoCompModel& modelFunction);
  // The component ranges and range-adjusted effects of the linear mixture
  // terms of the least-squares results.
  void ComputeComponentEffects();
  // New regression data of the values, fitted by the job under the progress
  // caption "Calculating ANOVA" (cancel enabled); CancelException when the
  // user cancels.
  std::shared_ptr<OoXRegressData> RunAnovaTask(const OoFloatArray& values,
                                               const std::function<void(OoXRegressData& data)>& fit);

  // ---------------------------------------------------------------- model choice and selection (AnalysisDriver.cpp)
  // Checks the model the user chose for hierarchy. Asks (message 36) whether
  // to add the missing parents: Cancel returns false with the model unchanged;
  // Yes adds them (recorded in the selection log as hierarchical terms
  // added); No keeps the model and decides whether the actual-unit equation
  // of the non-hierarchical model is shown. True otherwise.
  bool CheckModelHierarchy(OoUserModel& model);
  // The per-term records of a new model the user settled on: compared with
  // the last automatic selection, the terms added and removed by hand go into
  // the selection log's two sets (the model step calls it for every model it
  // accepts; nothing without a selection to compare with).
  void UpdateTermRecords(const OoUserModel& model);
  // The terms the user forced into the model (the lock icon) when the model
  // step was last left: the next visit offers them again while the response
  // keeps an automatic selection method. Kept across invalidation.
  const OoUserModel& GetForcedTerms() const { return m_forcedTerms; }
  void SetForcedTerms(const OoUserModel& terms) { m_forcedTerms = terms; }
  // The display text of term index of the model, exponents as superscript markup.
  static std::string GetTermMarkupText(int index, const OoUserModel& model);
  // The totals of a fit over the response values: totals gets the values,
  // their mean and the corrected total; meanSS the mean row (uncorrected
  // less corrected, 1 df). The pure error comes from the effects (factorial
  // traits) or the fit summary when they exist, else from the replicates.
  void ComputeTotals(const OoFloatArray& values, OoSumSquares& meanSS, OoFitTotals& totals);
  // Block sum of squares and df of the values over the used runs; (0, 0) with one block.
  OoSumSquares ComputeBlockSumSquares(const OoFloatArray& values) const;
  // The regression data of a starting model of the automatic selection, with
  // the analysis' runs, blocks and centre-point handling, and the mean of the
  // response values (subtracted for mixtures and models with an intercept or
  // without terms; returned either way). Forced terms, and every term that is
  // not an ordinary model term or is a linear blend, are forced in.
  std::pair<std::shared_ptr<OoXRegressData>, double> BuildSelectionRegressionData(
      const OoUserModel& model, const std::vector<OoModelTerm>& forced, bool allowCurvature) const;
  // The same for a mixed-model selection: uncentred values, blocks through the
  // restriction levels and the restricted-randomization tree.
  std::shared_ptr<OoREMLData> BuildSelectionMixedModelData(const OoUserModel& model,
                                                           const std::vector<OoModelTerm>& forced) const;
  // The terms of selection data: model matrix with the intercept (2), block
  // columns (1) and curvature columns (4) as the analysis takes them.
  void BuildSelectionTerms(OoXRegressData& data, const OoFactor& blocks, const OoUserModel& model,
                           const std::vector<OoModelTerm>& forced, bool allowCurvature) const;

  // ---------------------------------------------------------------- accessors
  OoDesign* GetDesign() const { return m_design; }
  int GetResponseId() const { return m_responseId; }
  // The mixed-model results whenever the mixed-model flag is set (empty when
  // only least-squares results exist), else the least-squares results.
  std::shared_ptr<AnovaResults> GetAnovaResults() const;
  // The least-squares results with the other curvature setting; empty unless
  // both settings were fitted.
  std::shared_ptr<AnovaResults> GetAlternativeAnovaResults() const { return m_alternativeAnovaResults; }
  const OoSumSquares& GetResidualSS() const { return m_residualSS; }
  std::shared_ptr<OoEffects> GetEffects() const { return m_effects; }
  std::shared_ptr<OoXRegressData> GetLeastSquaresRegressionData(bool alternative) const {
    return alternative ? m_alternativeRegressionData : m_regressionData;
  }
  // The regression data of the mixed-model results; empty without them.
  std::shared_ptr<OoREMLData> GetRegressionData() const;
  OoStepwiseChoices& GetSelectionSettings() const { return *m_selectionSettings; }
  OoStepwiseResults& GetSelectionLog() const { return *m_selectionLog; }
  // The view state, with 0 (undecided) read as 1.
  int GetViewState() const { return m_viewState == kViewStateUndecided ? kViewStateModel : m_viewState; }
  void SetViewState(int state) { m_viewState = state; }
  // The diagnostic graph data, made on the first call; refreshed from the
  // case diagnostics, when there are any, on every call.
  std::shared_ptr<OoDiagGraphData> GetDiagGraphData();
  // The model graph data, made for the design on the first call with the
  // default graph of the response's model; refreshed from this analysis on
  // every call.
  std::shared_ptr<OoModelGraphData> GetModelGraphData();
  // The effects graph data of the key, made on first use; refreshed on every
  // call from the effects, the source and the effects graph preferences.
  std::shared_ptr<OoEffectsGraphData> GetEffectsGraphData(int key, const std::shared_ptr<ModelSelector>& source);
  // The entry of the key, or empty; never makes one.
  std::shared_ptr<OoEffectsGraphData> FindEffectsGraphData(int key) const;
  // A copy of the effects' term table; empty without effects.
  OoRegressionTermList GetEffectTermNames() const;

  // The response's model functions, model and transformation.
  std::shared_ptr<OoCompModel> GetModelFunction() const;
  std::shared_ptr<OoCompModelStdError> GetStdErrorModel() const;
  std::shared_ptr<OoPoeModel> GetPoeModel() const;
  const OoUserModel& GetUserModel() const;
  // The term list of the response's computational model.
  const OoUserModel& GetCompModelTerms() const;
  // The design model of the response's analysis traits; null without traits.
  OoUserModel* GetTraitsModel() const;
  const OoAnalysisTraits* GetAnalysisTraits() const;
  const OoTransform& GetTransform() const;
  // 0 coded, 1 real, 2 actual.
  int GetCalcCoding() const;
  // The design's pre-analysis record of the response (not this analysis' copy).
  OoPreanalysis* GetResponseData() const;
  // The response's reference point, one value per factor; an empty one, or
  // one whose length differs from the factor count, is first replaced by a
  // copy of the design's.
  const OoFloatArray& GetReferencePoint();
  // sqrt of the sum over the reference point's values of (r_i - p_i)^2; 0 for
  // an empty reference point. std::out_of_range when the point is shorter.
  double ReferencePointDeviation(const IRealArray& point) const;

  // The analysis' own copies and flags.
  const OoPreanalysis& GetPreanalysis() const { return m_preanalysis; }
  const OoFactor& GetBlockFactor() const { return m_blockFactor; }
  const OoPredictionEvaluator& GetPredictionEvaluator() const { return m_predictionEvaluator; }
  OoPredictionEvaluator& GetPredictionEvaluator() { return m_predictionEvaluator; }
  bool IsMixedModel() const { return m_mixedModel; }
  bool IsCurvatureInModel() const { return m_curvatureInModel; }
  bool IsTransformApplied() const { return m_transformApplied; }
  bool IsFitSummaryCancelled() const { return m_fitSummaryCancelled; }
  // The fit summary view could not compute the fit summary (it failed, or
  // memory ran out).
  bool IsFitSummaryFailed() const { return m_fitSummaryFailed; }
  void SetFitSummaryFailed(bool failed) { m_fitSummaryFailed = failed; }
  bool IsWholePlotNodeShown() const { return m_wholePlotNodeShown; }
  void SetWholePlotNodeShown(bool shown) { m_wholePlotNodeShown = shown; }
  // The case diagnostics of the fit in use, or of the alternative fit; null when none.
  OoCaseDiagnostics* GetCaseDiagnostics(bool alternative) const {
    return alternative ? m_alternativeDiagnostics.get() : m_diagnostics.get();
  }
  // The diagnostics view and export command store what they built.
  void SetCaseDiagnostics(bool alternative, std::unique_ptr<OoCaseDiagnostics> diagnostics);
  // Sorts the cases of the alternative diagnostics when asked and present,
  // else of the current ones (OoCaseDiagnostics::SortCases); nothing without
  // diagnostics. Defined with the case diagnostics (OoCaseDiagnostics.cpp).
  void SortCaseDiagnostics(int key, bool ascending, bool alternative);
  // The Kenward-Roger adjusted covariance of the mixed-model coefficients;
  // null when the fit made none.
  const OoMatrix* GetAdjustedCovariance() const { return m_adjustedCovariance.get(); }
  // The mixed-model fit fixed the variance components at zero.
  bool AreVarianceComponentsAtZero() const { return m_varianceComponentsAtZero; }
  // A random term of the mixed-model fit has no variance-component estimate;
  // intervals at a point cannot be given then.
  bool HasMissingVarianceComponent() const;

 private:
  // The response of m_responseId (the design-level response when unknown).
  OoResponse* Response() const;
  // The least-squares road of Analyze: one fit, or both curvature settings
  // with the preferred one current; then the residual and the evaluator's
  // error mean square (the entered standard deviation squared, else residual
  // SS / df, else missing).
  void FitLeastSquares(bool quiet);
  // The mixed-model road of Analyze: AnalyzeMixedModel, then the results
  // completed for the reports; a whole-plot term without error or components
  // fixed at 0 leave the evaluator without a total variance and set the
  // results' status bytes 2 and 3 (bit 1 no whole-plot error, bit 2
  // components at zero).
  void FitMixedModel();
  // The fit handed to the response, its model functions and the optimization.
  void PublishFit();

  OoFactor m_blockFactor;
  OoDesign* m_design = nullptr;
  int m_responseId = -1;
  OoSumSquares m_residualSS;
  OoSumSquares m_pureErrorSS;
  OoSumSquares m_effectsPureErrorSS;
  bool m_varianceComponentsAtZero = false;
  std::unique_ptr<OoStepwiseResults> m_selectionLog;
  std::unique_ptr<OoStepwiseChoices> m_selectionSettings;
  OoPreanalysis m_preanalysis;
  OoPredictionEvaluator m_predictionEvaluator;
  std::unique_ptr<OoMatrix> m_adjustedCovariance;
  std::shared_ptr<OoFitSummaryResults> m_fitSummary;
  std::shared_ptr<OoEffects> m_effects;
  std::shared_ptr<AnovaResults> m_anovaResults;
  std::shared_ptr<AnovaResults> m_alternativeAnovaResults;
  std::shared_ptr<AnovaResults> m_mixedModelResults;
  std::shared_ptr<OoXRegressData> m_regressionData;
  std::shared_ptr<OoXRegressData> m_alternativeRegressionData;
  std::unique_ptr<OoCaseDiagnostics> m_diagnostics;
  std::unique_ptr<OoCaseDiagnostics> m_alternativeDiagnostics;
  bool m_transformApplied = false;
  bool m_curvatureInModel = false;
  bool m_mixedModel = false;
  int m_viewState = kViewStateUndecided;
  bool m_wholePlotNodeShown = false;
  bool m_fitSummaryCancelled = false;
  bool m_fitSummaryFailed = false;
  bool m_changed = false;
  std::shared_ptr<OoDiagGraphData> m_diagGraphData;
  std::shared_ptr<OoModelGraphData> m_modelGraphData;
  std::map<int, std::shared_ptr<OoEffectsGraphData>> m_effectsGraphData;
  LeastSquaresFit m_leastSquaresFit;
  OoUserModel m_forcedTerms;

 public:
  // A hierarchy correction of a split-plot response's effects added a term
  // that belongs to another error stratum than the view it was made in.
  bool hierarchyOtherStratum = false;
};
