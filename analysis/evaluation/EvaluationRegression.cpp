/*
 * Builds the regression data of a design from its model matrix and given variance ratios, and
 * derives the evaluation's measures from it. BuildEvaluationRegressionData prepares and decomposes
 * the columns; ComputeEvaluationMeasures then obtains a coefficient covariance and computes
 * determinants, traces, leverages and variance inflation from it. Split-plot designs go through
 * the inverse V matrix, other designs through the inverse R factor. The df in the results must be
 * filled beforehand, since the scaled determinants read totalModelDf. A covariance that cannot be
 * computed is a null pointer, and the measures that depend on it are skipped.
 */
#include "analysis/evaluation/EvaluationRegression.h"

#include "analysis/evaluation/EvaluationMeasures.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/OoRandomTerm.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VMatrix.h"
#include "analysis/regression/Leverage.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/regression/OoTermAliasLinks.h"
#include "analysis/regression/OoXRegressData.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/vocabulary/PointTypeNames.h"
#include "foundation/io/LogFile.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "model/space/OoModelSpace.h"
#include "numerics/CholeskyFactor.h"
#include "numerics/OoMatrix.h"
#include "numerics/block_mat.h"
#include "optimal/search/WorkBuffers.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

constexpr int kCovarianceLogLevel = 5;
// Random-group kinds: the residual and the blocks.
constexpr int kResidualGroup = 0;
constexpr int kBlockGroup = 3;

// The build point type that stands for no particular type.
constexpr int kUnknownBuildType = 5;

// X with one OoMatrix column per run (the model columns as its rows), the
// form the group-structure measures read.
OoMatrix ToRunColumns(const arma::mat& x) {
  std::vector<std::vector<double>> columns(x.n_rows);
  for (arma::uword i = 0; i < x.n_rows; ++i) columns[i] = arma::conv_to<std::vector<double>>::from(x.row(i));
  return OoMatrix(columns);
}

// The log-determinant of a covariance as mantissa in [1, 10) and base-10 exponent.
void SplitDeterminant(const arma::mat& covariance, double& mantissa, std::int32_t& exponent) {
  double logDet = 0.0;
  double sign = 0.0;
  // On failure the outputs stay as they were; ComputeEvaluationMeasures has set them to missing
  // before the call.
  if (!arma::log_det(logDet, sign, covariance) || sign <= 0.0 || !std::isfinite(logDet)) return;
  const double e = logDet / std::log(10.0);
  // The cast cuts towards zero, so a negative logarithm leaves a mantissa below 1 for the loop to
  // correct: -2.3 gives exponent -2 and mantissa 0.501, then 5.01 and exponent -3.
  exponent = static_cast<std::int32_t>(e);
  mantissa = std::pow(10.0, e - static_cast<double>(exponent));
  while (mantissa < 1.0) {
    mantissa *= 10.0;
    --exponent;
  }
}

// Adds one entry per used run to both text lists, so they run parallel to usedRuns. A single run
// with a known build type is enough to switch the build type display on.
void SetPointTypeTexts(const OoDesign& design, const OoPreanalysis& runs, OoEvaluationResults& r) {
  r.pointTypeTexts.clear();
  r.buildTypeTexts.clear();
  r.showBuildTypes = false;
  for (const int run : runs.usedRuns) {
    std::map<int, int> types;
    design.GetSpacePointTypes(types, run);
    r.pointTypeTexts.push_back(FormatPointTypeSet(types));
    const int build = design.GetBuildPointType(run);
    const std::string name = PointTypeName(build);
    r.buildTypeTexts.push_back(name);
    if (build != kUnknownBuildType && name != "Unknown") r.showBuildTypes = true;
  }
}

void SetBalance(const OoDesign& design, const OoPreanalysis& runs, OoEvaluationResults& r) {
  r.balance = r.bestBalance = 0.0;
  if (!r.hasCategoricFactor) return;
  const int factorCount = design.GetFactorCount(true);
  // Factors that are not categoric keep an empty level list, so that positions here match the
  // factor positions in the points built below.
  std::vector<std::vector<double>> levels(static_cast<std::size_t>(factorCount));
  for (int i = 0; i < factorCount; ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor->kind != kFactorCategoric) continue;
    for (int k = 0; k < factor->GetLevelCount(); ++k)
      levels[static_cast<std::size_t>(i)].push_back(factor->GetLevelValue(k));
  }
  WorkBuffers balance(levels, 1.0);
  std::vector<OoFloatArray> points;
  for (const int run : runs.usedRuns) {
    OoFloatArray point;
    for (int i = 0; i < factorCount; ++i)
      point.push_back(design.GetFactor(i)->RunValues().at(static_cast<std::size_t>(run)));
    points.push_back(std::move(point));
  }
  balance.AddPoints(points);
  r.balance = balance.GetImbalance();
  r.bestBalance = balance.GetMinImbalance();
}

// Turns an index outside the design's responses into the id -1, so callers can pass the index on
// unchecked.
int ResponseId(const OoDesign& design, int responseIndex) {
  if (responseIndex < 0 || responseIndex >= design.GetResponseCount()) return -1;
  return design.GetResponseId(responseIndex);
}

}  // namespace

// Works without response values: the variance components are set from the arguments instead of
// being estimated. A group-varied response gets mixed-model data with an inverse V matrix, any
// other plain regression data. Both are normalised and then decomposed, so users of the columns
// have to undo the scaling where they need original units.
std::shared_ptr<OoXRegressData> BuildEvaluationRegressionData(OoDesign& design, const OoUserModel& model,
                                                              const OoMatrix& X, int responseIndex, int blockDf,
                                                              double varianceRatio, double blockVarianceRatio,
                                                              bool proportion) {
  OoModelSpace space(&design);
  const int id = ResponseId(design, responseIndex);
  std::shared_ptr<OoXRegressData> data;
  if (design.IsGroupVaried(id)) {
    auto mixed = std::make_shared<OoREMLData>();
    const OoLevelFlags levels = RestrictionLevelFlags(design, blockDf > 0);
    const std::unique_ptr<OoRestrictedNode> tree = design.BuildRestrictedTree(id, true, false);
    if (tree) BuildRandomStructure(*mixed, levels, *tree);
    const int runs = design.GetRunCount();
    const int groups = design.GetGroupCount(id, false);
    for (const auto& term : mixed->randomTerms) {
      // The components are relative to a residual variance of 1 and must be set before V is built
      // from them. With proportion, 4 groups in 16 runs give 0.25; if either count is 0,
      // varianceRatio is used instead.
      if (term->stratum == kResidualGroup)
        term->varianceComponent = 1.0;
      else if (term->stratum == kBlockGroup)
        term->varianceComponent = blockVarianceRatio;
      else if (proportion && runs > 0 && groups > 0)
        term->varianceComponent = static_cast<double>(groups) / static_cast<double>(runs);
      else
        term->varianceComponent = varianceRatio;
    }
    mixed->vInverse = std::make_shared<block_mat>(BuildVMatrixChecked(mixed->randomTerms, 1.0));
    // The block column flag is passed only in the other branch; here the block group enters
    // through V with blockVarianceRatio.
    mixed->BuildTerms(model, X, space, kModelColumnsTerms, 0, blockDf);
    mixed->NormalizeColumns();
    AssignStrata(*mixed, blockDf);
    data = mixed;
  } else {
    data = std::make_shared<OoXRegressData>();
    data->BuildTerms(model, X, space, kModelColumnsBlocks | kModelColumnsTerms, 0, blockDf);
    data->NormalizeColumns();
  }
  const std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  return data;
}

// Uses (X'X)^-1 = R^-1 R^-T. Mirroring the upper triangle makes the result exactly symmetric in
// spite of rounding. Each call makes a new matrix, which the caller may change in place.
std::shared_ptr<arma::mat> MakeInverseCrossProduct(const OoXRegressData& data) {
  const arma::mat u = data.UnscaledRInverse();
  return std::make_shared<arma::mat>(arma::symmatu(u * u.t()));
}

// Multiplies the columns by their term's scales on a copy, so data.X stays normalised. The scale
// is looked up by the column's place in its term, the matrix column by its estimable index;
// columns without a valid index are passed over.
arma::mat UnscaledEstimableColumns(const OoXRegressData& data) {
  arma::mat x = data.X.ToArmaMatrix();
  for (const auto& term : data.terms) {
    for (int i = 0; i < term->GetColumnCount(true); ++i) {
      const std::int64_t e = term->GetEstimableColumn(i);
      if (e < 0 || static_cast<arma::uword>(e) >= x.n_cols) continue;
      x.col(static_cast<arma::uword>(e)) *= term->scales[static_cast<std::size_t>(i)];
    }
  }
  return x;
}

// Returns the covariance and loads the evaluator to match: with the inverse R factor for a single
// level, with the covariance itself for a split plot. On a null return the evaluator has not been
// loaded by this call.
std::shared_ptr<arma::mat> ComputeEvaluationCovariance(OoXRegressData& data, bool splitPlot,
                                                       const OoModelMatrixShape& layout, std::vector<bool> aliased,
                                                       OoPredictionEvaluator& evaluator) {
  if (!splitPlot) {
    std::shared_ptr<arma::mat> covariance = MakeInverseCrossProduct(data);
    evaluator.Load(data.UnscaledRInverse(), layout, aliased, true);
    return covariance;
  }
  const std::shared_ptr<block_mat> vInverse = data.GetVInverse();
  if (vInverse == nullptr) {
    WriteLog("Design evaluation: no V matrix for the generalized least-squares covariance.", kCovarianceLogLevel);
    return nullptr;
  }
  const arma::mat x = UnscaledEstimableColumns(data);
  // The information matrix X'V^-1X in original units. Rounding can make the two triangles differ
  // slightly, and the inversion below expects a symmetric matrix.
  const arma::mat information = arma::symmatu(x.t() * vInverse->TimesDense(x));
  auto covariance = std::make_shared<arma::mat>();
  // Fails when the matrix is not positive definite, for instance when columns of x depend on each
  // other.
  if (!arma::inv_sympd(*covariance, information)) {
    WriteLog("Design evaluation: X'V^-1X cannot be inverted; the covariance-based measures are left out.",
             kCovarianceLogLevel);
    return nullptr;
  }
  evaluator.Load(*covariance, layout, aliased, false);
  return covariance;
}

// Does nothing without results, model data or a design. The order of the steps matters: the
// covariance serves the traces and the integrated variance first, and for a single level it is
// later overwritten by its correlation form.
void ComputeEvaluationMeasures(OoEvaluationData& setup, const OoPreanalysis& runs, const OoModelMatrixShape& layout,
                               OoModelSpace& space) {
  if (setup.results == nullptr || setup.modelData == nullptr || setup.design == nullptr) return;
  OoEvaluationResults& r = *setup.results;
  OoXRegressData& data = *setup.modelData;
  OoDesign& design = *setup.design;
  const bool split = r.isSplitPlot;
  const int a = layout.firstBlockColumn;
  const int b = layout.firstModelColumn;
  const int blockDf = r.blockDf;

  r.terms = data.terms;
  r.layout = layout;
  r.runIndexes = runs.usedRuns;
  r.runOrders = runs.usedRunOrders;
  SetPointTypeTexts(design, runs, r);

  // Preset because the split-plot branch may leave them unset, either without a covariance or when
  // its determinant fails.
  r.detMantissa = r.detMantissaWithBlocks = kMissingValue;
  r.detExponent = r.detExponentWithBlocks = 0;
  std::vector<bool> aliased;
  // One flag per term column in term order; the average prediction variance uses them to drop the
  // aliased rows and columns of the moment matrix.
  for (const auto& term : data.terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i) aliased.push_back(term->IsAliased(i));
  const std::shared_ptr<arma::mat> covariance =
      ComputeEvaluationCovariance(data, split, layout, aliased, *r.predictionEvaluator);

  if (split) {
    if (covariance != nullptr) {
      SplitDeterminant(*covariance, r.detMantissa, r.detExponent);
      // The split-plot branch has a single determinant, which serves both with and without blocks.
      r.detMantissaWithBlocks = r.detMantissa;
      r.detExponentWithBlocks = r.detExponent;
      SetTermStdErrors(*covariance, data.terms);
    }
    // Needs only the restriction tree and the unscaled columns, so it is computed even when the
    // covariance is missing.
    const std::unique_ptr<OoRestrictedNode> tree =
        design.BuildRestrictedTree(ResponseId(design, setup.responseIndex), true, false);
    if (tree != nullptr)
      r.olsGlsEquivalence = ComputeGlsEquivalence(*tree, ToRunColumns(UnscaledEstimableColumns(data)));
  } else {
    const arma::mat u = data.UnscaledRInverse();
    // The positions from a up to b are the block columns; the first call leaves them out when
    // blockDf is not 0, the second keeps them.
    DiagonalSquareProduct(r.detMantissa, r.detExponent, u, blockDf, a, b, false);
    DiagonalSquareProduct(r.detMantissaWithBlocks, r.detExponentWithBlocks, u, blockDf, a, b, true);
    data.ComputeStandardErrors(1.0);
  }

  const int runCount = runs.GetUsedRunCount();
  // A missing determinant passes through as a missing measure. The clamped totalModelDf is at
  // least 0, so the root is at least the first.
  r.scaledDOptimality =
      ScaledDeterminantMeasure(runCount, r.totalModelDf, blockDf, r.detMantissa, r.detExponent, false);
  r.scaledDOptimalityWithBlocks = ScaledDeterminantMeasure(runCount, r.totalModelDf, blockDf, r.detMantissaWithBlocks,
                                                           r.detExponentWithBlocks, true);
  if (covariance != nullptr) {
    r.traceInverse = DiagonalSum(*covariance, blockDf, a, b, false);
    r.traceInverseWithBlocks = DiagonalSum(*covariance, blockDf, a, b, true);
  }

  SetBalance(design, runs, r);

  const OoFactor* blockFactor = design.GetBlockFactor();
  if (layout.blockColumnCount > 0 && blockFactor != nullptr) {
    OoStringArray names;
    for (int i = 0; i < blockFactor->GetLevelCount(); ++i) names.push_back(blockFactor->GetLevelName(i));
    for (const auto& term : r.terms)
      if (term->GetTerm().GetKind() == kTermBlock) term->names = names;
  }

  r.aliasedTermCount = 0;
  for (const auto& term : r.terms)
    if (term->GetTerm().GetKind() != kTermIntercept && term->IsAliased(-1)) ++r.aliasedTermCount;
  if (GetMathPrefs().GetInt(OoMathPrefs::kShowEvalMatrixMeasure) != 0 && covariance != nullptr) {
    // A covariance smaller than the kept part of the model raises an exception. It is logged and
    // the remaining measures still run; if the first call throws, the one with blocks is skipped
    // too.
    try {
      r.integratedVariance = AveragePredictionVariance(space, *setup.model, *covariance, aliased, blockDf, false,
                                                       setup.mixtureUnits, &r.integratedVarianceEstimated);
      if (blockDf > 0)
        r.integratedVarianceWithBlocks =
            AveragePredictionVariance(space, *setup.model, *covariance, aliased, blockDf, true, setup.mixtureUnits);
    } catch (const std::invalid_argument& e) {
      WriteLog(e.what(), kCovarianceLogLevel);
    }
  }

  // Also false for a design of numeric factors as soon as it has constraints.
  r.hasNonCategoricFactors = design.GetConstraintList().empty() &&
                             design.CountFactorsOfType(kFactorCategoric, false, true) < design.GetFactorCount(true);

  r.coefficientCorrelation.reset();
  // Every used run gets an entry, and the entries stay missing when there is no covariance. A
  // negative run count is raised to 0 before the cast, which would otherwise make it a huge size.
  r.leverage.assign(static_cast<std::size_t>(std::max(runCount, 0)), kMissingValue);
  if (covariance != nullptr) {
    if (split) {
      // A separate matrix from the R factor, so the normalisation below leaves the generalized
      // least-squares covariance intact.
      r.coefficientCorrelation = MakeInverseCrossProduct(data);
      // A covariance in a split plot implies that the inverse V matrix exists, because its
      // computation returns null without one.
      r.leverage = BuildLeverageData(*covariance, UnscaledEstimableColumns(data), *data.GetVInverse());
    } else {
      // Shares the matrix instead of copying it, so the normalisation below also turns covariance
      // into correlations. Whatever needs variances or covariances has to be computed before that
      // point.
      r.coefficientCorrelation = covariance;
      r.leverage = BuildLeverageData(data.rInverse, data.X.ToMatrix(), false);
    }
    NormalizeToCorrelationFull(*r.coefficientCorrelation);
  }
  if (r.HasInvalidLeverage()) {
    QueueMessage(kMsgHatMatrixNotFullRank, "Design Evaluation");
    ShowQueuedError();
  }

  // Mixture designs get no variance inflation factors unless mixtureOrder is -1.
  if (covariance != nullptr && (!design.HasMixtureComponents() || r.mixtureOrder == -1)) {
    if (split) {
      // Normalises a copy so that the covariance keeps its variances. The split plot sets two
      // groups of factors, one from this matrix and one from the R-based correlations.
      arma::mat correlation = *covariance;
      NormalizeToCorrelationFull(correlation);
      OoXRegressData::SetVIFs(correlation, r.terms, true);
      OoXRegressData::SetVIFs(*r.coefficientCorrelation, r.terms, false);
    } else {
      OoXRegressData::SetVIFs(*r.coefficientCorrelation, r.terms, true);
    }
  }

  OoDesign::PureError pureError;
  // The empty response array asks for the degrees of freedom alone; a false return gives 0.
  r.pureErrorDf = design.ComputePureError(pureError, runs, OoFloatArray()) ? pureError.degreesOfFreedom : 0;
  r.blockSubtypeFlag = blockFactor != nullptr && blockFactor->subtype != -1 && blockFactor->subtype != 2;
}

// Links the aliases and stores the number of links over all terms except the intercept. Without
// results or model data it returns 0 and stores nothing.
int CountEvaluationAliases(OoEvaluationData& setup) {
  if (setup.results == nullptr || setup.modelData == nullptr) return 0;
  // The linking object is gone after this statement; the count below reads the links from the
  // terms, so the linking has to come first.
  OoTermAliasLinks(setup.modelData, setup.errorData).LinkAliases();
  int count = 0;
  for (const auto& term : setup.modelData->terms)
    if (term->GetTerm().GetKind() != kTermIntercept) count += static_cast<int>(term->CountAliasLinks());
  setup.results->aliasLinkCount = count;
  return count;
}
