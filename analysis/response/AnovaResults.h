#pragma once
// AnovaResults: what the analysis of one response leaves for its ANOVA
// reports: the ANOVA rows (one regression term per model term), the sums of
// squares of the model, blocks, curvature, residual, pure error and
// corrected total, the fit statistics, the response transformation, the
// coding the model was fitted in, status flags, the fitted equation in three
// codings and the regression data of the fit.
//
// The analysis makes one record per fit, fills it and hands it out by shared
// pointer; after that the record is only read (an equation may rebuild its
// column-name cache). Statistics that cannot be computed hold the missing
// value.
//
// The fields are filled by the analysis; the fields whose meaning belongs to
// it alone are described only by what they hold.
#include "analysis/equations/OoAnovaTableData.h"
#include "analysis/equations/OoCoxEquation.h"
#include "analysis/response/OoReportData.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/response/OoTransform.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoSumSquares.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct OoFitTotals;

class AnovaResults : public OoReportData {
 public:
  // Every field at its start value; the categorical equation limit is the
  // math preference MaxCategoricalEqns in force now.
  AnovaResults();
  AnovaResults(const AnovaResults&) = delete;
  AnovaResults& operator=(const AnovaResults&) = delete;
  ~AnovaResults() override;

  // Stores the mean and the corrected total of the totals, the residual of
  // the regression data and the totals' model row (a sum of squares <= 0
  // stored as 0); then R-squared, adjusted R-squared and the normal
  // log-likelihood (n = corrected total df + 1, variance = residual SS /
  // residual df). Sets the fitted flag. Returns the log-likelihood.
  double SetFitStatistics(const OoFitTotals& totals, const OoXRegressData& data);
  // AICc and BIC of the log-likelihood with n = corrected total df + 1 and
  // k = model df + block df, plus 1 when the model matrix has an intercept
  // column. Missing when the log-likelihood is.
  double GetAICc() const;
  double GetBIC() const;
  // 1 - PRESS / (residual SS + model SS); missing when PRESS is.
  double GetPredRSquared() const;
  // The equation in actual units: the fitted equation when the model was
  // fitted in actual units (analysis coding 2).
  const OoAnovaTableData& GetActualEquation() const;
  // The equation in real units: the fitted equation when the model was
  // fitted in real units (analysis coding 1).
  const OoAnovaTableData& GetRealEquation() const;
  // The math preferences no longer match the results: the sums-of-squares
  // type in force (CategoricSSType when categoricSSSource is 1, else
  // NumericSSType) is not the one used, or MaxCategoricalEqns is not the
  // limit stored at construction.
  bool NeedsRecalculation() const;

  void SetStatusFlag2(std::uint8_t value) { statusFlags[1] = value; }
  void SetStatusFlag3(std::uint8_t value) { statusFlags[2] = value; }
  void SetStatusFlag4(std::uint8_t value) { statusFlags[3] = value; }
  // Set when one or more terms are aliased with the groups (whole plots).
  std::uint8_t GetStatusFlag4() const { return statusFlags[3]; }

  // The regression data of the fit (for a mixed model its REML data); empty
  // before one is stored.
  const std::shared_ptr<OoXRegressData>& GetRegressionData() const { return regressionData; }
  // The regression data's term list (the terms shared); empty without data.
  OoRegressionTermList GetTermList() const;

  // ---------------------------------------------------------------- ANOVA rows and sums of squares
  // The fitted terms in model order.
  OoRegressionTermList anovaRows;
  // Mean of the analysed (transformed) response.
  double mean = kMissingValue;
  // Never negative: a negative fitted value is stored as 0.
  OoSumSquares model;
  OoSumSquares blocks;
  // Centre points against factorial points.
  OoSumSquares curvature;
  OoSumSquares residual;
  OoSumSquares pureError;
  // df = runs - 1.
  OoSumSquares correctedTotal;
  OoSumSquares otherSS;

  // ---------------------------------------------------------------- fit statistics
  double rSquared = kMissingValue;
  double adjustedRSquared = kMissingValue;
  // The fit statistics print -2 times it as "-2 Log Likelihood".
  double logLikelihood = kMissingValue;
  // Signal-to-noise ratio, "Adeq Precision".
  double adequatePrecision = kMissingValue;
  // Missing when undefined (a case with leverage 1).
  double press = kMissingValue;

  // ---------------------------------------------------------------- per-term and per-treatment values
  // Linear-mixture component ranges, range-adjusted effects and their
  // standard errors; treatment means (sized to the treatment list) and
  // their standard errors.
  OoFloatArray componentRanges;
  OoFloatArray adjustedEffects;
  OoFloatArray adjustedEffectStdErrors;
  OoFloatArray treatmentMeans;
  OoFloatArray treatmentStdErrors;

  // ---------------------------------------------------------------- response
  std::string analysisText;
  std::string responseName;
  // The second text of the response's definition.
  std::string responseUnits;
  // Id of the analysed response (OoDesign::GetResponseById).
  std::int32_t responseId = -1;
  std::string studyTypeText;
  // Kind 0 (None) when the response is not transformed.
  OoTransform transform;

  // ---------------------------------------------------------------- codings and model
  // Coding the model was fitted in: 0 coded (pseudo for mixtures), 1 real, 2 actual.
  std::int32_t analysisCoding = 0;
  // Pseudo units of the mixture components (ECoding): 2 L-pseudo, 4 U-pseudo.
  std::int32_t pseudoCoding = 2;
  // The design's mixture total, for designs with mixture components.
  double mixtureTotal = 0.0;
  // The model passed the hierarchy check; the equation sections warn otherwise.
  std::uint8_t hierarchical = 0;
  // When clear, the actual and real equation sections check the model's
  // hierarchy before printing.
  std::uint8_t hierarchyChecked = 0;
  std::uint8_t analysisFlag = 0;
  // The model order of the analysis rules for designs with mixture
  // components, else -1.
  std::int32_t mixtureModelOrder = -1;
  // The process-factor model order of the analysis rules; -1 when there is
  // none (mixture designs without process factors, factorial rules). The
  // equation builder folds mixture terms only when it is -1.
  std::int32_t processOrder = -1;
  // Some fitted term has an aliased column: no actual equation is built.
  std::uint8_t aliasedTerm = 0;
  // The categoric factors the model uses and the product of their level
  // counts (the equations per combination of levels); written by the
  // equation builder.
  std::int32_t categoricFactorCount = 0;
  std::int32_t combinationCount = 1;
  // The sums-of-squares type the ANOVA was computed with.
  std::int32_t ssType = 3;
  // OoUserModel::GetOrderCode of the fitted model: -99 empty, 99 modified.
  std::int32_t modelOrderCode = 1;
  // How the model was obtained; the analysis looks for "Reduce" in it.
  std::string modelText;
  // EStudyType of the design.
  std::int32_t studyType = 3;
  // Treatments of a one-factor analysis; the treatment-means section appears
  // only when it is not empty.
  OoSortableArray<short> treatments;
  std::int64_t analysisValue = 0;
  // The shape of the fitted model matrix.
  OoModelMatrixShape modelMatrixShape;
  // 1 when the categoric SS type preference applies instead of the numeric
  // one: a categoric factor with more than one model column is in the model.
  std::int32_t categoricSSSource = 0;
  // Some term that is not a model term (a block, curvature) has an aliased column.
  bool nonModelTermAliased = false;
  // The response's computational model holds a term.
  bool hasModelTerms = false;
  // One flag per factor of the design, as the analysis passed them.
  OoSortableArray<bool> factorFlags;
  // The study-type text of the response's analysis rules.
  std::string studyTypeName;
  // MaxCategoricalEqns when the results were made.
  std::int32_t categoricalEquationLimit = 0;

  // ---------------------------------------------------------------- equation and leverage flags
  // When set, the real (first) or actual (second) equation section prints a
  // leverage warning instead of the equation.
  std::uint8_t realLeverageWarning = 0;
  std::uint8_t actualLeverageWarning = 0;
  // Cleared when the real or actual equations do not reproduce the coded
  // predictions; the actual-equation section then warns.
  std::uint8_t equationsAgree = 1;
  // Some leverages could not be calculated (singular hat matrix); the
  // reports then print their body in red.
  std::uint8_t leverageFailure = 0;
  // Set again whenever the fit statistics are stored.
  std::uint8_t fitted = 1;
  std::uint8_t fitFlag = 0;
  // Set by the mixed-model analysis from its model matrix.
  std::uint8_t mixedModelMatrixFlag = 0;
  // The curvature (centre-point) term was in the fitted model; the analysis
  // fits a factorial with centre points both ways and keeps the other fit
  // as its alternative.
  bool curvatureInModel = false;
  OoStringArray names;
  std::uint8_t mixtureGroupsFlag = 0;
  // Copied by the mixed-model analysis from the response's analysis rules.
  std::vector<OoMixtureGroup> mixtureGroups;
  // Filled when the model is not hierarchical.
  OoSortableArray<bool> factorSet;

  // ---------------------------------------------------------------- equations
  // The Cox form of a mixture fit (the "Cox" equation section); never null.
  std::unique_ptr<OoCoxEquation> coxEquation;
  // The Cox form is complete (one coefficient per Cox term): the final
  // equations begin with it, and the model is fitted with the components in
  // Real coding (analysis coding 1).
  std::uint8_t hasCoxEquation = 0;
  // The constraint-bounded component effects of a linear mixture fit
  // (BoundedComponentEffects.h): one array per trace direction (Cox, Piepel,
  // orthogonal) of one value per component, empty for a direction that could
  // not be formed; pseudo slopes only for the Piepel direction (index 1).
  OoFloatArrayArray componentEffects;
  OoFloatArrayArray componentSlopes;
  OoFloatArrayArray componentEffectStdErrors;
  OoFloatArrayArray pseudoSlopes;
  // The point the component effects are taken at, one value per factor in
  // its stored units (the analysis' reference point).
  OoFloatArray componentEffectsBasePoint;
  // In the coding of the analysis, in actual factor units, in real component units.
  OoAnovaTableData fittedEquation;
  OoAnovaTableData actualEquation;
  OoAnovaTableData realEquation;

  // ---------------------------------------------------------------- regression data and status
  std::shared_ptr<OoXRegressData> regressionData;
  // [0] skip building the equations; [1] set with [2] or [3]; [2] a
  // condition of the mixed-model analysis; [3] terms aliased with the groups.
  std::uint8_t statusFlags[4] = {0, 0, 0, 0};
};
