/*
 * Builds, copies and queries the results record of one design evaluation. A new record reads its
 * defaults from the math preferences and starts with a prediction evaluator and a standard-error
 * model that points to it. Copying goes through the assignment operator, which gives the copy its
 * own such pair. The remaining methods derive answers from fields that the evaluation has already
 * filled in, so they mean nothing before it has run.
 */
#include "analysis/evaluation/OoEvaluationResults.h"

#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>

OoEvaluationResults::OoEvaluationResults()
    : varianceRatio(GetMathPrefs().GetDouble(OoMathPrefs::kDefaultVarianceRatio)),
      annotate(GetMathPrefs().GetInt(OoMathPrefs::kEvalAnnotation) != 0),
      predictionEvaluator(std::make_unique<OoPredictionEvaluator>()) {
  ::ResetFds(fds);
  // The missing error variance has to be in place before the scale update, the order
  // AnalyzeMixedModel also keeps.
  predictionEvaluator->errorVariance = kMissingValue;
  predictionEvaluator->UpdateVarianceScale();
  BindStdErrorModel();
}

// The evaluator must exist before the assignment, which writes through its pointer. The
// standard-error model needs no such preparation because the assignment creates it.
OoEvaluationResults::OoEvaluationResults(const OoEvaluationResults& other)
    : predictionEvaluator(std::make_unique<OoPredictionEvaluator>()) {
  *this = other;
}

// Copies member by member, so a field added to the class must be added here too or copies silently
// keep their old value.
OoEvaluationResults& OoEvaluationResults::operator=(const OoEvaluationResults& other) {
  if (this == &other) return *this;
  anchorCell = other.anchorCell;
  leverage = other.leverage;
  significanceAlpha = other.significanceAlpha;
  powerAlpha = other.powerAlpha;
  runCount = other.runCount;
  hasNonCategoricFactors = other.hasNonCategoricFactors;
  balance = other.balance;
  bestBalance = other.bestBalance;
  integratedVariance = other.integratedVariance;
  integratedVarianceEstimated = other.integratedVarianceEstimated;
  detMantissa = other.detMantissa;
  detExponent = other.detExponent;
  scaledDOptimality = other.scaledDOptimality;
  traceInverse = other.traceInverse;
  olsGlsEquivalence = other.olsGlsEquivalence;
  integratedVarianceWithBlocks = other.integratedVarianceWithBlocks;
  detMantissaWithBlocks = other.detMantissaWithBlocks;
  detExponentWithBlocks = other.detExponentWithBlocks;
  scaledDOptimalityWithBlocks = other.scaledDOptimalityWithBlocks;
  traceInverseWithBlocks = other.traceInverseWithBlocks;
  blockVarianceRatio = other.blockVarianceRatio;
  fds = other.fds;
  mixtureTotal = other.mixtureTotal;
  // Copies the shared pointer only: both records then refer to the same matrix.
  coefficientCorrelation = other.coefficientCorrelation;
  hasIntercept = other.hasIntercept;
  modelDf = other.modelDf;
  residualDf = other.residualDf;
  totalDf = other.totalDf;
  subplotMeanFlag = other.subplotMeanFlag;
  wholePlotModelDf = other.wholePlotModelDf;
  wholePlotResidualDf = other.wholePlotResidualDf;
  wholePlotTotalDf = other.wholePlotTotalDf;
  wholePlotMeanFlag = other.wholePlotMeanFlag;
  totalModelDf = other.totalModelDf;
  pureErrorDf = other.pureErrorDf;
  blockDf = other.blockDf;
  wholePlotBlockDf = other.wholePlotBlockDf;
  stratumModelDf = other.stratumModelDf;
  untestableWholePlotTerms = other.untestableWholePlotTerms;
  groupCount = other.groupCount;
  conditionNumber = other.conditionNumber;
  conditionNumberWithBlocks = other.conditionNumberWithBlocks;
  correlationMatrix = other.correlationMatrix;
  modelOrderCode = other.modelOrderCode;
  isFactorialTraits = other.isFactorialTraits;
  designType = other.designType;
  studyTypeName = other.studyTypeName;
  modelDescription = other.modelDescription;
  mixtureOrder = other.mixtureOrder;
  factors = other.factors;
  slackComponent = other.slackComponent;
  definingWords = other.definingWords;
  blockAliases = other.blockAliases;
  pointTypeTexts = other.pointTypeTexts;
  buildTypeTexts = other.buildTypeTexts;
  showBuildTypes = other.showBuildTypes;
  layout = other.layout;
  blockSubtypeFlag = other.blockSubtypeFlag;
  hasMultiColumnTerms = other.hasMultiColumnTerms;
  hasCategoricFactor = other.hasCategoricFactor;
  hasSingleColumnTerm = other.hasSingleColumnTerm;
  isSplitPlot = other.isSplitPlot;
  powerComputed = other.powerComputed;
  powerNote = other.powerNote;
  // The vector is new but its term objects are shared, so a change to a term through one record
  // shows in the other.
  terms = other.terms;
  runOrders = other.runOrders;
  runIndexes = other.runIndexes;
  displayOrder = other.displayOrder;
  aliasLinkCount = other.aliasLinkCount;
  aliasedTermCount = other.aliasedTermCount;
  mixtureGroups = other.mixtureGroups;
  snrList = other.snrList;
  varianceRatio = other.varianceRatio;
  annotate = other.annotate;
  modelReduced = other.modelReduced;
  mixtureUnits = other.mixtureUnits;
  pseudoCoding = other.pseudoCoding;
  *predictionEvaluator = *other.predictionEvaluator;
  // The evaluator above is overwritten in place, while this model is replaced, so a pointer taken
  // earlier from GetStdErrorModel dangles after an assignment. Rebinding ties the new model to
  // this record's evaluator, whose lifetime it shares.
  stdErrorModel = std::make_unique<OoCompModelStdError>(*other.stdErrorModel);
  stdErrorModel->SetPredictionEvaluator(predictionEvaluator.get());
  powerInputs = other.powerInputs;
  return *this;
}

// Defined here because the header only forward-declares the two classes held by unique_ptr, and
// deleting them needs their full definitions.
OoEvaluationResults::~OoEvaluationResults() = default;

void OoEvaluationResults::BindStdErrorModel() {
  stdErrorModel = std::make_unique<OoCompModelStdError>();
  stdErrorModel->SetPredictionEvaluator(predictionEvaluator.get());
}

bool OoEvaluationResults::HasMixtureComponents() const {
  return std::any_of(factors.begin(), factors.end(), [](const OoFactorInfo& f) { return f.IsMixture(); });
}

// Only the index changes; the per-run arrays keep their order, so one index serves them all. Note
// that runOrders holds run numbers and runIndexes the standard order. Key 0 takes the default
// branch.
void OoEvaluationResults::SortPointOrder(int key) {
  switch (key) {
    case 1:
      leverage.SortIndex(displayOrder, true);
      break;
    case 2:
      pointTypeTexts.SortIndex(displayOrder, true);
      break;
    case 3:
      buildTypeTexts.SortIndex(displayOrder, true);
      break;
    case 4:
      runIndexes.SortIndex(displayOrder, true);
      break;
    default:
      runOrders.SortIndex(displayOrder, true);
      break;
  }
}

// In a split-plot design residualDf covers the subplot level alone, so the value is rebuilt from
// the run count. The mean costs one df even when both levels flag it: 16 runs, both flags set, 1
// block df and 5 model df leave 16 - 1 - 1 - 5 = 9.
int OoEvaluationResults::GetResidualDf() const {
  if (!isSplitPlot) return residualDf;
  const int mean = (subplotMeanFlag || wholePlotMeanFlag) ? 1 : 0;
  return runCount - mean - blockDf - totalModelDf;
}
