// The mixed-model analysis of a response whose runs span more than one
// hard-to-change group: the fixed-effect model matrix, the REML (or ML)
// estimates of the random groups' variance components, the fixed-effect
// covariance with its Kenward-Roger tests or likelihood ratios, and the
// REML results record with its fit statistics, model function, prediction
// evaluator and equations.
#include "analysis/equations/OoEquationBuilder.h"
#include "analysis/mixed/KenwardRogerTests.h"
#include "analysis/mixed/LikelihoodRatioTests.h"
#include "analysis/mixed/MixedModelBinding.h"
#include "analysis/mixed/OoREML.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/mixed/VMatrix.h"
#include "analysis/mixed/VarianceComponentEstimation.h"
#include "analysis/regression/OoFitTotals.h"
#include "analysis/regression/OoHouseDecomposition.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoFitSummaryResults.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactorInfo.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"

#include <armadillo>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kNegligible = 3e-12;

arma::vec ToArma(const OoFloatArray& values) {
  arma::vec out(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) out(i) = values[i];
  return out;
}

OoMatrix ToOoMatrix(const arma::mat& m) {
  OoMatrix out(m.n_cols, m.n_rows);
  for (arma::uword c = 0; c < m.n_cols; ++c)
    for (arma::uword r = 0; r < m.n_rows; ++r) out.Set(c, r, m(r, c));
  return out;
}

void SetEveryComponent(OoREMLData& data, double value) {
  for (const auto& term : data.randomTerms) term->varianceComponent = value;
}

// The fit reproduces the response or has nothing left over: the components
// are taken as 0 and the fixed effects fitted by least squares.
bool FixesComponentsAtZero(const OoREMLData& data) {
  const std::uint64_t runs = data.X.GetRowCount();
  const std::uint64_t columns = data.X.GetPositionCount();
  if (runs == columns) return true;
  return NormalEquationsResidualSS(ToArma(data.response), data.X.ToArmaMatrix()) < kNegligible;
}

// The variance components estimated and the fixed effects fitted at them. An
// estimated V inverse that cannot be allocated is reported (message 384) and
// left out: the results that need it stay missing.
void FitAtEstimatedComponents(OoREML& reml, OoREMLData& data) {
  EstimateVarianceComponents(reml, data, {}, true);
  reml.ComputeFixedEffects(data, kMissingValue);
  try {
    if (!StoreVInverse(data, kMissingValue)) throw vqx::v_matrix_bad_alloc(std::bad_alloc());
    reml.ComputeFixedEffectsCovariance(data);
  } catch (const vqx::v_matrix_bad_alloc&) {
    data.vInverse.reset();
    data.fixedCovariance.reset();
    QueueMessage(kMsgSplitPlotVMatrixOutOfMemory);
    ShowQueuedError();
  }
}

// Without an intercept, the linear blends of a mixture make one row of their
// own: a "Linear Mixture" term with one column per blend, over the blends'
// first coefficients.
void AddLinearMixtureTerm(OoREMLData& data, bool mixture, bool slack) {
  bool intercept = false;
  std::vector<double> coefficients;
  int stratum = 0;
  for (const auto& term : data.terms) {
    if (term->GetTerm().IsIntercept()) intercept = true;
    if (!term->IsLinearMixture()) continue;
    if (coefficients.empty() || term->stratum == 0) stratum = coefficients.empty() ? term->stratum : 0;
    coefficients.push_back(term->GetCoefficient(0, true));
  }
  if (intercept || coefficients.empty() || !mixture || slack) return;
  const int count = static_cast<int>(coefficients.size());
  auto row = std::make_shared<OoRegressionTerm>(OoModelTerm::OfKind(kTermLinearMixture), 0, count);
  for (int i = 0; i < count; ++i) row->SetCoefficient(i, coefficients[static_cast<std::size_t>(i)]);
  row->stratum = stratum;
  data.terms.push_back(row);
}

// One skip bit per model column, set at the aliased ones; empty when no
// column is aliased.
std::vector<bool> AliasedColumns(const OoREMLData& data) {
  std::vector<bool> skip;
  bool any = false;
  for (const auto& term : data.terms) {
    if (!term->IsModelTerm(true)) continue;
    for (int c = 0; c < term->GetColumnCount(true); ++c) {
      skip.push_back(term->IsAliased(c));
      any = any || term->IsAliased(c);
    }
  }
  if (!any) skip.clear();
  return skip;
}

// The model terms' coefficients for the model function, 0 at aliased columns.
OoFloatArray ModelFunctionCoefficients(const OoREMLData& data) {
  OoFloatArray out;
  for (const auto& term : data.terms) {
    if (!term->IsModelTerm(true)) continue;
    for (int c = 0; c < term->GetColumnCount(true); ++c) {
      const double b = term->IsAliased(c) ? 0.0 : term->GetCoefficient(c, true);
      out.push_back(IsMissing(b) ? 0.0 : b);
    }
  }
  return out;
}

// R-squared of the fixed and predicted random parts together, f = X b + Z u,
// and its adjustment for k = X columns + components - 1 parameters; missing
// without random predictions, without variation, or (adjusted) when n - k - 1
// is not positive.
void SetMixedModelRSquared(AnovaResults& results, const OoREMLData& data, double correctedTotal) {
  results.rSquared = kMissingValue;
  results.adjustedRSquared = kMissingValue;
  if (data.randomContribution.is_empty() || !(correctedTotal > 0.0)) return;
  const arma::mat X = data.X.ToArmaMatrix();
  const arma::vec b = data.GetEstimableCoefficients();
  if (X.n_cols != b.n_elem || X.n_rows != data.randomContribution.n_elem) return;
  const arma::vec f = X * b + data.randomContribution;
  const double r2 = arma::accu(arma::square(f - arma::mean(f))) / correctedTotal;
  results.rSquared = r2;
  const double n = static_cast<double>(X.n_rows);
  const double k = static_cast<double>(X.n_cols + data.randomTerms.size()) - 1.0;
  if (n - k - 1.0 > 0.0) results.adjustedRSquared = r2 - k / (n - k - 1.0) * (1.0 - r2);
}

}  // namespace

void OoAnalysisData::AnalyzeMixedModel() {
  OoResponse& response = *Response();
  const OoAnalysisTraits* traits = GetAnalysisTraits();
  if (traits == nullptr) throw std::runtime_error("No model specified.");
  const OoUserModel model = response.GetModel();

  OoFloatArray values;
  m_design->GetResponseValues(values, m_responseId, m_preanalysis);
  const int blockDf = m_blockFactor.GetDegreesOfFreedom();
  const OoLevelFlags levels = RestrictionLevelFlags(*m_design, blockDf >= 1);
  std::vector<OoFactorInfo> factors;
  m_design->GetFactorInfos(factors, false);
  const std::unique_ptr<OoRestrictedNode> tree = m_design->BuildRestrictedTree(m_responseId, true, false);

  m_mixedModelResults = std::make_shared<AnovaResults>();
  AnovaResults& results = *m_mixedModelResults;
  results.transform = response.GetTransform();

  auto data = std::make_shared<OoREMLData>(&values);
  data->useML = response.GetEstimationMethod() == kEstimationMl;
  if (tree) BuildRandomStructure(*data, levels, *tree);

  // The fixed effects: the model columns with the intercept, the blocks random.
  const int coding = GetCalcCoding();
  OoModelSpace space(m_design);
  OoMatrix points;
  m_design->GetFactorMatrix(points, m_preanalysis, false);
  points.TransposeInPlace();
  OoModelMatrixShape shape;
  OoMatrix X;
  space.BuildModelMatrix(shape, points, model, kModelColumnsTerms, X, &m_preanalysis, &m_blockFactor, coding);
  data->BuildTerms(model, X, space, kModelColumnsTerms, 0, 0);
  AssignStrata(*data, blockDf);

  const std::unique_ptr<OoHouseDecomposition> decomposition = CreateHouseDecomposition(data, false);
  ApplyHouseDecomposition(*decomposition, data);
  OoREML reml;
  BuildREMLContext(reml, *data);
  SetEveryComponent(*data, kMissingValue);

  m_varianceComponentsAtZero = false;
  if (FixesComponentsAtZero(*data)) {
    SetEveryComponent(*data, 0.0);
    m_varianceComponentsAtZero = true;
  }
  if (m_varianceComponentsAtZero) {
    reml.ComputeFixedEffects(*data, 1.0);
    StoreVInverse(*data, 1.0);
    reml.ComputeFixedEffectsCovariance(*data);
  } else {
    FitAtEstimatedComponents(reml, *data);
  }

  AddLinearMixtureTerm(*data, m_design->HasMixtureComponents(), traits->GetSlackComponent() >= 0);

  // The fixed-effect covariance and the tests; nothing when the components
  // are fixed or V inverse is missing.
  m_adjustedCovariance = std::make_unique<OoMatrix>();
  const bool haveVInverse = data->vInverse && data->vInverse->Rows() == data->X.GetRowCount();
  if (!m_varianceComponentsAtZero && haveVInverse && !data->useML) {
    // Nothing comes back when no component exceeds 3e-12.
    std::unique_ptr<arma::mat> adjusted;
    CalcMixedModelHypothesisTests(reml, adjusted, data.get());
    m_adjustedCovariance.reset();
    if (adjusted && !adjusted->is_empty()) {
      m_adjustedCovariance = std::make_unique<OoMatrix>(ToOoMatrix(*adjusted));
      SetTermStdErrors(*adjusted, data->terms);
    }
  } else if (!m_varianceComponentsAtZero && data->useML) {
    SetTermStdErrors(data->fixedCovariance, data->terms);
    CalcLogLikelihoodRatios(reml, *data);
  }

  // The model columns absorb the groups: some term is aliased with them.
  if (tree) {
    OoMatrix rows = data->X.ToMatrix();
    rows.TransposeInPlace();
    if (tree->IsGroupingAbsorbed(rows)) {
      results.SetStatusFlag4(1);
      results.SetStatusFlag2(1);
    }
  }

  OoCompModel& function = *response.GetCompModel();
  function.SetModelSpace(space);
  function.SetModel(model);
  OoResponseInfo::SetFnTransform(function, response.GetTransform());
  OoCompModelStdError& stdError = *response.GetStdErrorModel();
  stdError.SetModelSpace(space);
  stdError.SetModel(model);

  // The prediction evaluator over the adjusted covariance, bound to the fit.
  if (m_adjustedCovariance && m_adjustedCovariance->GetColumnCount() > 0) {
    const OoMatrix& c = *m_adjustedCovariance;
    const arma::mat covariance(c.data(), static_cast<arma::uword>(c.GetRowCount()),
                               static_cast<arma::uword>(c.GetColumnCount()));
    std::vector<bool> skip = AliasedColumns(*data);
    m_predictionEvaluator.Load(covariance, shape, skip, false);
  } else {
    std::vector<bool> skip;
    m_predictionEvaluator.Load(arma::mat(), shape, skip, false);
  }
  InstallMixedModelReaders();
  m_predictionEvaluator.SetMixedModel(data);
  const double entered = response.stdDev;
  m_predictionEvaluator.errorVariance = response.changeFlag4 && !IsMissing(entered) ? entered * entered : 1.0;
  m_predictionEvaluator.UpdateVarianceScale();

  function.SetCoefficients(ModelFunctionCoefficients(*data));

  // Hierarchy, and the factors of a model that is not hierarchical.
  OoSortableArray<bool> used(factors.size(), false);
  OoUserModel missing;
  const bool hierarchical = model.EnforceHierarchy(missing, factors, false, traits->IsFactorial(), 0);
  results.hierarchical = hierarchical ? 1 : 0;
  if (!hierarchical) {
    for (const OoModelTerm& term : model.terms) {
      if (term.GetDegree() > 1) continue;
      for (std::size_t i = 0; i < used.size(); ++i)
        if (term.UsesFactor(static_cast<int>(i))) used[i] = true;
    }
  }
  results.factorSet = used;
  results.factorFlags = used;

  data->ComputeResiduals();
  data->ComputeVIFs();

  // Totals and fit statistics; the mixed-model R-squared replaces the
  // least-squares one.
  m_design->GetResponseValues(values, m_responseId, m_preanalysis);
  OoFitTotals totals;
  OoSumSquares meanSS;
  ComputeTotals(values, meanSS, totals);
  results.SetFitStatistics(totals, *data);
  results.regressionData = data;
  results.modelMatrixShape = shape;
  SetMixedModelRSquared(results, *data, totals.correctedTotal.ss);
  results.analysisCoding = coding;

  OoEquationBuilder builder(*m_design, static_cast<unsigned>(m_design->GetResponseIndex(m_responseId)),
                            m_mixedModelResults, results.curvatureInModel);
  OoCompModel equation;
  builder.Build(equation, values, nullptr);

  if (!m_design->GetMixtureGroups().empty()) results.mixtureGroups = traits->GetComponentGroups();
  if (m_design->GetFactorCount(false) > 0) {
    if (m_fitSummary && m_fitSummary->mixtureCoding != 0)
      results.pseudoCoding = m_fitSummary->mixtureCoding;
    else
      results.pseudoCoding = m_design->GetFactor(0)->lPseudo ? kCodingLPseudo : kCodingUPseudo;
  }
}
