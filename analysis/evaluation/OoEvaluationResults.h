#pragma once
// OoEvaluationResults: everything the evaluation of a design for one model
// computes, kept for the evaluation views, reports, graphs and the XML export,
// which read it and never change it. The evaluation setup holds it by shared
// pointer and replaces it on every evaluation.
//
// "Without blocks" measures leave the block columns out; the ...WithBlocks
// ones keep them. A measure that was not computed holds the missing value.
#include "analysis/evaluation/FdsResult.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/power/OoResponsePowerSpec.h"
#include "factors/factor/OoFactorInfo.h"
#include "foundation/tables/OoAnchorCell.h"
#include "foundation/values/OoFloatArray.h"
#include "foundation/values/OoIndex.h"
#include "foundation/values/OoMixtureGroup.h"
#include "foundation/values/OoStringArray.h"
#include "foundation/values/OoZRArray.h"
#include "model/space/OoModelSpace.h"
#include "numerics/OoMatrix.h"

#include <armadillo>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OoPredictionEvaluator;
class OoCompModelStdError;

class OoEvaluationResults {
 public:
  // Nothing computed: no leverages, the FDS record reset, measures missing,
  // df fields and flags 0, the equivalence value 1, the variance ratio from
  // DefaultVarianceRatio, annotation from EvalAnnotation; a prediction
  // evaluator without error mean square and a standard-error model bound to it.
  OoEvaluationResults();
  // A copy has its own evaluator (a copy of the other's) and its own
  // standard-error model bound to it.
  OoEvaluationResults(const OoEvaluationResults& other);
  OoEvaluationResults& operator=(const OoEvaluationResults& other);
  ~OoEvaluationResults();

  bool HasFdsResult() const { return fds.HasCurve(); }
  void ResetFds() { ::ResetFds(fds); }
  const std::vector<OoFactorInfo>& GetFactors() const { return factors; }
  // The residual df of power and FDS: the residual df; for a split-plot
  // design the runs less the mean (when either mean flag is set), the block df
  // and the model df of both levels.
  int GetResidualDf() const;
  const OoResponsePowerSpec& GetPowerSpec() const { return powerInputs; }
  OoResponsePowerSpec& GetPowerSpec() { return powerInputs; }
  OoCompModelStdError* GetStdErrorModel() const { return stdErrorModel.get(); }
  OoPredictionEvaluator& GetPredictionEvaluator() { return *predictionEvaluator; }
  const OoPredictionEvaluator& GetPredictionEvaluator() const { return *predictionEvaluator; }
  // The evaluation built a model matrix (it has columns).
  bool HasModelMatrix() const { return layout.GetColumnCount() > 0; }
  // Some factor is a mixture component.
  bool HasMixtureComponents() const;
  // Some leverage is missing, not a number or infinite.
  bool HasInvalidLeverage() const { return leverage.CountInvalid() > 0; }
  // Fills displayOrder with the runs sorted ascending by the key (0 run
  // number, 1 leverage, 2 space type name, 3 build type name, 4 standard
  // order); another key sorts by run number.
  void SortPointOrder(int key);

  // The grid position of the report that shows the results; it outlives the
  // report, which the view makes again when the results change.
  OoAnchorCell anchorCell;

  OoFloatArray leverage;
  double significanceAlpha = 0.0;
  // Power is reported at 100 times this alpha.
  double powerAlpha = 0.0;
  std::int32_t runCount = 0;
  // No linear constraints and at least one factor that is not categoric.
  bool hasNonCategoricFactors = false;
  // Level balance of the runs and the best attainable (0 when not computed).
  double balance = 0.0;
  double bestBalance = 0.0;
  // I: the average prediction variance over the region.
  double integratedVariance = kMissingValue;
  // Some moment of the region behind I came from random points.
  bool integratedVarianceEstimated = false;
  // Determinant of the coefficient covariance as mantissa in [1, 10) and
  // base-10 exponent.
  double detMantissa = kMissingValue;
  std::int32_t detExponent = 0;
  double scaledDOptimality = kMissingValue;
  double traceInverse = kMissingValue;
  // Generalized equivalence condition: OLS equals GLS below 3e-12.
  double olsGlsEquivalence = 1.0;
  double integratedVarianceWithBlocks = kMissingValue;
  double detMantissaWithBlocks = kMissingValue;
  std::int32_t detExponentWithBlocks = 0;
  double scaledDOptimalityWithBlocks = kMissingValue;
  double traceInverseWithBlocks = kMissingValue;
  // Block to subplot variance (0: none).
  double blockVarianceRatio = 0.0;
  FdsResult fds;
  double mixtureTotal = 0.0;
  // (X'X)^-1 of the model columns scaled to unit diagonal.
  std::shared_ptr<arma::mat> coefficientCorrelation;
  bool hasIntercept = false;
  // Subplot (or only) level: model, residual (lack of fit = residual - pure
  // error) and corrected total df.
  std::int32_t modelDf = 0;
  std::int32_t residualDf = 0;
  std::int32_t totalDf = 0;
  bool subplotMeanFlag = false;
  std::int32_t wholePlotModelDf = 0;
  std::int32_t wholePlotResidualDf = 0;
  std::int32_t wholePlotTotalDf = 0;
  bool wholePlotMeanFlag = false;
  // wholePlotModelDf + modelDf.
  std::int32_t totalModelDf = 0;
  std::int32_t pureErrorDf = 0;
  std::int32_t blockDf = 0;
  std::int32_t wholePlotBlockDf = 0;
  // Estimable model columns per error stratum (0 subplot, 1 whole plot).
  std::map<int, int> stratumModelDf;
  // Whole-plot terms that the groups cannot test.
  std::vector<std::string> untestableWholePlotTerms;
  std::int32_t groupCount = 0;
  double conditionNumber = kMissingValue;
  double conditionNumberWithBlocks = kMissingValue;
  OoMatrix correlationMatrix;
  std::int32_t modelOrderCode = 0;
  bool isFactorialTraits = false;
  // The design type (3 Plackett-Burman).
  std::int32_t designType = 0;
  // The model family ("Factorial" ...) and the model's description.
  std::string studyTypeName;
  std::string modelDescription;
  // The traits' order for mixture designs, -1 otherwise.
  std::int32_t mixtureOrder = -1;
  // Copies of the design's factors, mixture components first.
  std::vector<OoFactorInfo> factors;
  // Slack component of the mixture (factor index), -1 for none.
  std::int32_t slackComponent = -1;
  // Words of the defining relation of a regular two-level fraction.
  OoZRArray<OoSortableArray<int>> definingWords;
  // Per block df, the sorted names of the terms aliased with the block contrast.
  OoZRArray<OoStringArray> blockAliases;
  // Per evaluated run: space point type and build type texts.
  OoStringArray pointTypeTexts;
  OoStringArray buildTypeTexts;
  bool showBuildTypes = false;
  OoModelMatrixShape layout;
  bool blockSubtypeFlag = false;
  bool hasMultiColumnTerms = false;
  bool hasCategoricFactor = false;
  bool hasSingleColumnTerm = false;
  bool isSplitPlot = false;
  bool powerComputed = false;
  // Why power was not computed, or the error of its computation.
  std::string powerNote;
  // The model's regression terms with standard errors, VIF, power and alias links.
  std::vector<std::shared_ptr<OoRegressionTerm>> terms;
  // Per evaluated run: its run number and its standard order.
  OoSortableArray<int> runOrders;
  OoSortableArray<int> runIndexes;
  // Row order of the leverage table (SortPointOrder).
  OoIndex displayOrder;
  // Alias links of all terms but the intercept; terms with an aliased column.
  std::int32_t aliasLinkCount = 0;
  std::int32_t aliasedTermCount = 0;
  std::vector<OoMixtureGroup> mixtureGroups;
  // Signal-to-noise ratios at which power is reported.
  std::vector<double> snrList;
  // Whole-plot to subplot variance ratio.
  double varianceRatio = 1.0;
  bool annotate = false;
  // The error model was cut to the size limits.
  bool modelReduced = false;
  // Units of mixture components: 0 pseudo (pseudoCoding), 1 real, 2 actual.
  std::int32_t mixtureUnits = 0;
  std::int32_t pseudoCoding = 0;
  std::unique_ptr<OoPredictionEvaluator> predictionEvaluator;
  std::unique_ptr<OoCompModelStdError> stdErrorModel;
  OoResponsePowerSpec powerInputs;

 private:
  void BindStdErrorModel();
};
