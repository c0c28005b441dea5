// The evaluation of a design for a planned model (OoEvaluationData's
// EvaluateDesign and its body ComputeEvaluation): the size limits of the
// error model, the model matrix of the evaluated runs, the df table, power,
// the alias links, the measures, the condition number, the defining relation
// of an orthogonal two-level fraction and the fraction of design space.
#include "analysis/evaluation/EvaluationDf.h"
#include "analysis/evaluation/EvaluationMeasures.h"
#include "analysis/evaluation/EvaluationRegression.h"
#include "analysis/evaluation/FDS.h"
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/VMatrix.h"
#include "analysis/power/OoPowerBase.h"
#include "analysis/power/OoPowerGLS.h"
#include "analysis/power/OoPowerOLS.h"
#include "analysis/regression/OoRegressionTerm.h"
#include "analysis/regression/OoXRegressData.h"
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "design/object/OoDesignDictionary.h"
#include "design/steps/DesignContrasts.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/runtime/CancelException.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/runtime/RunWithProgress.h"
#include "foundation/values/OoValue.h"
#include "foundation/text/StringUtils.h"
#include "model/terms/ModelParts.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "model/functions/OoUserModel.h"
#include "numerics/OoMatrix.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "preferences/groups/OoMathPrefs.h"

#include <boost/format.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Bytes the model matrices of an evaluation may take.
constexpr std::int64_t kColumnBudgetBytes = 1024000000;
// Columns of model plus error model in one matrix (0x3FFF less one).
constexpr int kMatrixColumnLimit = 16382;
// Potential model terms an evaluation takes on.
constexpr int kPotentialTermCap = 32766;
// Removals up to this many terms or columns go without a caption.
constexpr int kQuietRemoval = 24;
// A column whose mean is at most this is not centred for the condition number.
constexpr double kCentreTolerance = 3e-12;
// Words of a defining relation that are put in order.
constexpr std::size_t kMaxSortedWords = 63;
// Units of mixture components: actual.
constexpr int kActualUnits = 2;
constexpr double kOrthogonalTolerance = 0.5;
constexpr double kOrthogonalFloor = 7.416913333333334e-297;

int ResponseId(const OoDesign& design, int responseIndex) {
  if (responseIndex < 0 || responseIndex >= design.GetResponseCount()) return -1;
  return design.GetResponseId(responseIndex);
}

int MathPref(std::size_t index) { return GetMathPrefs().GetInt(index); }

// A progress display with a caption when more than kQuietRemoval items go.
std::unique_ptr<OoTaskProgressUI> RemovalProgress(const char* caption, std::int64_t count) {
  if (count <= kQuietRemoval) return nullptr;
  auto progress = std::make_unique<OoTaskProgressUI>(0.0, static_cast<double>(count), false);
  progress->SetText((boost::format(caption) % count).str());
  return progress;
}

// Moves the last error-model term to the alias candidates; its columns.
int MoveLastErrorTerm(OoEvaluationData& setup, const OoModelSpace& space) {
  const OoModelTerm term = setup.errorModel->terms.back();
  setup.errorModel->terms.pop_back();
  setup.aliasCandidates->AddTerm(term);
  return space.GetTermColumnCount(term);
}

void MarkModelReduced(OoEvaluationData& setup) {
  setup.modelReduced = true;
  if (setup.results != nullptr) setup.results->modelReduced = true;
}

// From the end of the error model, terms go to the alias candidates until
// the model's columns g and the error model's h fit the limit.
void TrimErrorModel(OoEvaluationData& setup, const OoModelSpace& space, std::int64_t g, std::int64_t& h,
                    std::int64_t limit, std::int64_t excess) {
  const std::unique_ptr<OoTaskProgressUI> progress =
      RemovalProgress("Calculating Evaluation, Removing %d columns from Error Model matrix.", excess);
  std::int64_t removed = 0;
  while (g + h > limit && !setup.errorModel->IsEmpty()) {
    const int columns = MoveLastErrorTerm(setup, space);
    h -= columns;
    removed += columns;
    if (progress) progress->SetValue(static_cast<double>(removed));
  }
  setup.aliasCandidates->SortTerms();
  MarkModelReduced(setup);
}

// The alias candidates lose the model's terms, and the intercept unless the
// design model has one (mixtures: only with a slack component).
void TrimAliasCandidates(OoEvaluationData& setup) {
  OoUserModel& candidates = *setup.aliasCandidates;
  if (candidates.IsEmpty()) return;
  candidates.RemoveTerms(*setup.model);
  const OoModelTerm intercept("Intercept");
  const OoUserModel* designModel = setup.traits != nullptr ? setup.traits->GetDesignModel() : nullptr;
  if (!candidates.Contains(intercept) || (designModel != nullptr && designModel->Contains(intercept))) return;
  const int study = setup.design->studyType;
  if ((study != kStudyMixture && study != kStudyCombined) || setup.traits->GetSlackComponent() != -1)
    candidates.RemoveTerm(intercept);
}

// The design model the error model starts from: the traits' design model;
// for a combined model whose mixture part is the mean alone its process
// part, which becomes the traits' design model.
OoUserModel ErrorModelSource(OoEvaluationData& setup) {
  const OoUserModel* designModel = setup.traits->GetDesignModel();
  OoUserModel source = designModel != nullptr ? *designModel : OoUserModel();
  if (!setup.design->HasMixtureComponents()) return source;
  if (setup.model->GetDescription(*setup.traits).find("Mean ") == std::string::npos) return source;
  source = ExtractModelPart(setup.traits->GetFactorKinds(), 1, source, -1);
  ClearModelCaches(false, false);
  if (setup.traits->GetSlackComponent() != -1) setup.traits->ClearSlackModel();
  setup.traits->SetDesignModel(source);
  return source;
}

// The error model: the design model less the model and the alias candidates,
// cut to the matrix limit and to the column budget.
void BuildErrorModel(OoEvaluationData& setup, const OoUserModel& designModel, int n) {
  OoUserModel& error = *setup.errorModel;
  error = designModel;
  const int total = n + setup.aliasCandidates->GetTermCount();
  {
    const std::unique_ptr<OoTaskProgressUI> progress =
        RemovalProgress("Calculating Evaluation, Removing %d terms from Error Model.", total);
    int removed = 0;
    for (const OoUserModel* list : {setup.model.get(), setup.aliasCandidates.get()}) {
      for (const OoModelTerm& term : list->terms) {
        error.RemoveTerm(term);
        if (progress) progress->SetValue(static_cast<double>(++removed));
      }
    }
  }
  const OoModelSpace space(setup.design);
  const std::int64_t g = space.CountModelColumns(*setup.model, kAllChangeClasses);
  std::int64_t h = space.CountModelColumns(error, kAllChangeClasses);
  if (g + h > kMatrixColumnLimit) TrimErrorModel(setup, space, g, h, kMatrixColumnLimit, g + h - 16383);
  const std::int64_t budget = EvaluationColumnBudget(setup.design->GetRunCount());
  if (g + h > budget) TrimErrorModel(setup, space, g, h, budget, g + h - budget);
}

// Every run of the design: its design-level record when that uses runs.
OoPreanalysis AllRuns(const OoDesign& design) {
  if (const OoPreanalysis* record = design.GetPreanalysisDesignLevel())
    if (record->GetUsedRunCount() > 0) return *record;
  OoPreanalysis runs;
  for (int r = 0; r < design.GetRunCount(); ++r) {
    runs.usedRuns.push_back(r);
    runs.usedRunOrders.push_back(r);
  }
  runs.usedRunCount = design.GetRunCount();
  return runs;
}

// The runs of the evaluated response, or every run when there is none or its
// analysis uses no run (all of its values missing).
OoPreanalysis EvaluatedRuns(const OoDesign& design, int id) {
  if (id >= 0)
    if (const OoPreanalysis* record = design.GetPreanalysis(id))
      if (record->GetUsedRunCount() > 0) return *record;
  return AllRuns(design);
}

// The dense n x columns form of a model matrix held one OoMatrix column per
// model column.
arma::mat ToDense(const OoMatrix& x) {
  arma::mat out(x.GetRowCount(), x.GetColumnCount());
  for (std::uint64_t j = 0; j < x.GetColumnCount(); ++j)
    for (std::uint64_t i = 0; i < x.GetRowCount(); ++i) out(i, j) = x.Get(j, i);
  return out;
}

// The values one run of the record reads when x is one OoMatrix column per
// factor, one row per run.
OoMatrix FactorPoints(const OoDesign& design, const OoPreanalysis& runs) {
  OoMatrix points;
  design.GetFactorMatrix(points, runs, false);
  points.TransposeInPlace();
  return points;
}

// Stratum model df, denominator df and the untestable whole-plot terms of a
// split-plot evaluation.
void SetSplitPlotStrata(OoEvaluationResults& r, const OoXRegressData& data, int runs, int blockDf) {
  const int groups = r.groupCount;
  std::map<int, int> residual =
      ComputeStratumResidualDf(data.terms, runs, groups, blockDf > 0 ? blockDf + 1 : 0, false);
  r.untestableWholePlotTerms.clear();
  r.stratumModelDf[0] = 0;
  r.stratumModelDf[1] = 0;
  for (const auto& term : data.terms) {
    const int columns = term->GetColumnCount(true);
    if (term->stratum == 1) {
      term->denominatorDf = r.varianceRatio != 0.0 ? residual[1] : residual[0];
      if (!term->IsAliased(-1)) r.stratumModelDf[1] += columns;
      if (columns + 1 >= groups && term->IsModelTerm(false)) r.untestableWholePlotTerms.push_back(term->GetFullName());
    } else {
      term->denominatorDf = residual[0];
      if (!term->IsAliased(-1)) r.stratumModelDf[0] += columns;
    }
  }
}

// The residual df power and FDS use.
int PowerResidualDf(const OoEvaluationResults& r) { return r.isSplitPlot ? r.GetResidualDf() : r.residualDf; }

// Why power cannot be calculated, or nothing.
bool PowerBlocked(const OoEvaluationData& setup, const OoEvaluationResults& r, std::string& note) {
  if (PowerResidualDf(r) <= 0) {
    note = "Not defined when the residual degrees of freedom are 0.";
  } else if (r.layout.firstModelColumn < 0) {
    note = "";
  } else if (!setup.design->GetMixtureGroups().empty()) {
    note = "Not calculated for mixtures of mixtures.";
  } else if (setup.mixtureUnits == kActualUnits) {
    note = "Not calculated because mixture coding is in Actual.";
  } else {
    return false;
  }
  return true;
}

// The power calculators read the information of the model's own columns: a
// copy of the model data with the unit-length scaling of its columns undone
// (scaled columns would give every coefficient the information 1 in place of
// its sum of squares).
std::shared_ptr<OoXRegressData> UnscaledPowerData(const OoXRegressData& data) {
  std::shared_ptr<OoXRegressData> copy;
  if (const auto* mixed = dynamic_cast<const OoREMLData*>(&data))
    copy = std::make_shared<OoREMLData>(*mixed);
  else
    copy = std::make_shared<OoXRegressData>(data);
  for (const auto& term : copy->terms)
    for (int i = 0; i < term->GetColumnCount(true); ++i) {
      const std::int64_t k = term->GetEstimableColumn(i);
      if (term->IsAliased(i) || k < 0 || static_cast<std::uint64_t>(k) >= copy->X.GetPositionCount()) continue;
      copy->X.GetColumn(static_cast<std::uint64_t>(k)) *= term->GetColumnScale(i);
    }
  return copy;
}

void CalculatePower(OoEvaluationData& setup, OoEvaluationResults& r, const std::vector<OoFactorInfo>& factors,
                    OoModelSpace& space, const OoMatrix& points) {
  r.powerComputed = MathPref(OoMathPrefs::kShowEvalPower) != 0;
  r.powerNote.clear();
  if (PowerBlocked(setup, r, r.powerNote)) r.powerComputed = false;
  if (!r.powerComputed) return;
  const std::shared_ptr<OoXRegressData> data = UnscaledPowerData(*setup.modelData);
  BuildCategoricPowerMatrices(data->terms, factors, space, points, setup.mixtureUnits, false);
  r.powerInputs = setup.powerInputs;
  r.snrList.push_back(setup.powerInputs.GetActiveSNR().GetRatio());
  std::unique_ptr<OoPowerBase> power;
  auto* mixed = dynamic_cast<OoREMLData*>(data.get());
  if (r.isSplitPlot && mixed != nullptr && mixed->randomStructure != nullptr)
    CreatePowerGLS(power, data, *mixed->randomStructure, mixed->randomTerms, r.snrList, r.powerAlpha, factors);
  else
    CreatePowerOLS(power, data, r.snrList, r.powerAlpha, PowerResidualDf(r), factors);
  try {
    power->Calculate();
  } catch (const CancelException&) {
    throw;  // the whole evaluation is stopped, not noted as a power failure
  } catch (const std::runtime_error& error) {
    r.powerNote = error.what();
  }
  // The powers belong to the model's terms, which the results share.
  for (std::size_t i = 0; i < data->terms.size() && i < setup.modelData->terms.size(); ++i)
    setup.modelData->terms[i]->powers = data->terms[i]->powers;
}

// The error-model data (the block columns of a split-plot design among them)
// and the alias links of the model with it.
void LinkAliases(OoEvaluationData& setup, OoEvaluationResults& r, bool withErrorModel, OoModelSpace& space,
                 const OoMatrix& points, const OoPreanalysis& runs, const OoFactor& blocks) {
  if (withErrorModel) {
    OoModelMatrixShape shape;
    OoMatrix z;
    space.BuildModelMatrix(shape, points, *setup.errorModel, kModelColumnsTerms, z, &runs, nullptr, setup.mixtureUnits);
    setup.errorData = std::make_shared<OoXRegressData>();
    setup.errorData->BuildTerms(*setup.errorModel, z, space, kModelColumnsTerms, 0, 0);
    setup.errorData->NormalizeColumns();
  }
  if (r.isSplitPlot && blocks.GetDegreesOfFreedom() > 0) {
    if (setup.errorData == nullptr) setup.errorData = std::make_shared<OoXRegressData>();
    OoMatrix blockColumns;
    space.BuildBlockColumns(runs, blockColumns, blocks, false);
    setup.errorData->AppendBlockTerm(blockColumns);
  }
  CountEvaluationAliases(setup);
}

// The condition number of the model data's columns, centred about their
// means (the intercept dropped) unless the design is a mixture, with and
// without the block columns.
void SetConditionNumbers(const OoEvaluationData& setup, OoEvaluationResults& r) {
  OoMatrix x = setup.modelData->X.ToMatrix();
  const bool centre = !setup.design->HasMixtureComponents() && r.hasIntercept;
  if (centre && x.GetColumnCount() > 0) {
    x.RemoveColumns(0, 1);
    for (std::uint64_t j = 0; j < x.GetColumnCount(); ++j) {
      double mean = 0.0;
      for (std::uint64_t i = 0; i < x.GetRowCount(); ++i) mean += x.Get(j, i);
      mean /= static_cast<double>(std::max<std::uint64_t>(x.GetRowCount(), 1));
      if (std::fabs(mean) <= kCentreTolerance) continue;
      for (std::uint64_t i = 0; i < x.GetRowCount(); ++i) x.Set(j, i, x.Get(j, i) - mean);
    }
  }
  r.conditionNumber = r.conditionNumberWithBlocks = x.CorrelationConditionNumber();
  if (r.blockDf <= 0 || r.layout.firstBlockColumn < 0) return;
  const int first = r.layout.firstBlockColumn - (centre && r.layout.interceptColumn >= 0 ? 1 : 0);
  const auto count = static_cast<std::uint64_t>(r.layout.blockColumnCount);
  if (first < 0 || static_cast<std::uint64_t>(first) + count > x.GetColumnCount()) return;
  x.RemoveColumns(static_cast<std::uint64_t>(first), count);
  r.conditionNumber = x.CorrelationConditionNumber();
}

// The defining relation and the block words of an orthogonal two-level
// fraction.
void SetFractionWords(const OoEvaluationData& setup, OoEvaluationResults& r, const OoPreanalysis& runs,
                      const OoModelSpace& space, const OoFactor& blocks) {
  const OoDesign& design = *setup.design;
  OoTaskProgressUI progress(false);
  const int k = design.GetFactorCount(true);
  const int n = runs.GetUsedRunCount();
  int p = k;
  if (design.designType == kDesignTwoLevelFactorial) {
    p = 0;
    while (p + 1 <= k && (std::int64_t{1} << (p + 1)) <= n) ++p;
  }
  const std::int64_t words = (std::int64_t{1} << std::min(k - p, 62)) - 1;
  if (words > 0) CalcDefiningContrasts(r.definingWords, design, runs, words, &progress);
  if (r.blockDf > 0) {
    r.blockAliases.assign(static_cast<std::size_t>(r.blockDf), OoStringArray());
    OoMatrix blockColumns;
    space.BuildBlockColumns(runs, blockColumns, blocks, false);
    blockColumns.TransposeInPlace();
    CalcBlockingContrasts(r.blockAliases, design, runs, (words + 1) * r.blockDf, blockColumns, &progress);
    for (OoStringArray& list : r.blockAliases) std::sort(list.begin(), list.end());
  }
  if (!r.definingWords.empty() && r.definingWords.size() <= kMaxSortedWords) SortWords(r.definingWords);
}

bool IsOrthogonalFactorialFraction(const OoEvaluationData& setup, const OoEvaluationResults& r, bool aliasFlag) {
  const double b = r.blockDf >= 2 ? r.blockDf + 1.0 : 1.0;
  if (!IsNearlyEqual(r.conditionNumberWithBlocks, b, kOrthogonalTolerance, true, kOrthogonalFloor)) return false;
  const OoDesign& design = *setup.design;
  const bool singleNumericFactor =
      design.GetFactorCount(true) == 1 && design.CountFactorsOfType(kFactorNumeric, false, true) == 1;
  return r.isFactorialTraits && !r.hasMultiColumnTerms && !singleNumericFactor && aliasFlag;
}

// The evaluator returns variances at unit error mean square.
void SetUpPredictionEvaluator(OoPredictionEvaluator& evaluator) {
  evaluator.extraFactor = 1.0;
  evaluator.UpdateVarianceScale();
  evaluator.fdsMode = false;
  evaluator.UpdateVarianceScale();
  evaluator.errorVariance = 1.0;
  evaluator.UpdateVarianceScale();
  evaluator.returnVariance = true;
  evaluator.UpdateVarianceScale();
}

void SetModelFlags(const OoEvaluationData& setup, OoEvaluationResults& r, const OoModelSpace& space) {
  r.hasSingleColumnTerm = true;
  bool singleColumnTerm = false;
  for (const OoModelTerm& term : setup.model->terms) {
    const int columns = space.GetTermColumnCount(term);
    if (columns > 1) r.hasMultiColumnTerms = r.hasCategoricFactor = true;
    if (columns == 1 && !term.IsIntercept()) singleColumnTerm = true;
  }
  if (r.isFactorialTraits) r.hasSingleColumnTerm = singleColumnTerm;
  r.modelDescription = setup.model->GetDescription(*setup.traits);
  r.modelOrderCode = setup.model->GetOrderCode(*setup.traits);
  r.mixtureUnits = setup.mixtureUnits;
  const OoDesign& design = *setup.design;
  r.pseudoCoding = design.GetFactorCount(true) > 0 && design.GetFactor(0)->lPseudo ? kCodingLPseudo : kCodingUPseudo;
  r.significanceAlpha = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  r.powerAlpha = GetMathPrefs().GetDouble(OoMathPrefs::kPowerSignificanceThreshold);
}

// Over a region cut by constraints I and the page's average variance are the
// same mean: where I was integrated exactly the average takes it; where the
// moments could only be sampled, with far fewer points than the fraction of
// design space draws, I is the average that table found.
void MatchAverageVariance(OoEvaluationResults& r) {
  if (!r.fds.IsGeneralSpace() || !r.fds.HasCurve() || r.blockDf > 0 || IsMissing(r.integratedVariance)) return;
  if (r.integratedVarianceEstimated) {
    r.integratedVariance = r.fds.meanValue;
  } else {
    r.fds.meanValue = r.integratedVariance;
    r.fds.meanIntegrated = true;
  }
}

// A Cancel pressed in the progress display while a step of the evaluation
// showed it (a request that the next step's own progress would clear) ends
// the evaluation.
void ThrowIfCancelled() {
  const OoProgressInterface* display = OoTaskProgressUI::GetDisplay();
  if (display != nullptr && display->IsCancelRequested()) throw CancelException("Design evaluation cancelled.");
}

// What an evaluation changes in its setup, kept to be put back when the
// evaluation is cancelled.
class EvaluationState {
 public:
  explicit EvaluationState(const OoEvaluationData& setup)
      : m_results(setup.results),
        m_aliasCandidates(*setup.aliasCandidates),
        m_errorModel(*setup.errorModel),
        m_modelData(setup.modelData),
        m_errorData(setup.errorData),
        m_graphData(setup.graphData),
        m_powerInputs(setup.powerInputs),
        m_mixtureUnits(setup.mixtureUnits),
        m_modelReduced(setup.modelReduced) {}

  void Restore(OoEvaluationData& setup) const {
    setup.results = m_results;
    *setup.aliasCandidates = m_aliasCandidates;
    *setup.errorModel = m_errorModel;
    setup.modelData = m_modelData;
    setup.errorData = m_errorData;
    setup.graphData = m_graphData;
    setup.powerInputs = m_powerInputs;
    setup.mixtureUnits = m_mixtureUnits;
    setup.modelReduced = m_modelReduced;
  }

 private:
  std::shared_ptr<OoEvaluationResults> m_results;
  OoUserModel m_aliasCandidates;
  OoUserModel m_errorModel;
  std::shared_ptr<OoXRegressData> m_modelData;
  std::shared_ptr<OoXRegressData> m_errorData;
  std::shared_ptr<OoModelGraphData> m_graphData;
  OoResponsePowerSpec m_powerInputs;
  std::int32_t m_mixtureUnits;
  bool m_modelReduced;
};

}  // namespace

int EvaluationColumnBudget(int runCount) {
  if (runCount <= 0) return INT_MAX;
  return static_cast<int>(kColumnBudgetBytes / (8 * static_cast<std::int64_t>(runCount)));
}

bool OoEvaluationData::EvaluateDesign() {
  return EvaluateDesign([](OoEvaluationData& setup) { setup.ComputeEvaluation(); });
}

bool OoEvaluationData::EvaluateDesign(const EvaluationBody& compute) {
  if (design == nullptr || design->GetRunCount() == 0 || traits == nullptr) return false;
  const EvaluationState before(*this);
  results = std::make_shared<OoEvaluationResults>();
  OoCompModelStdError& stdError = *results->stdErrorModel;
  stdError.SetModelSpace(OoModelSpace(design));
  stdError.SetModel(*model);
  OoUnitsSpec units;
  DefaultUnitsForModel(units, *model, mixtureUnits, design);
  stdError.SetModelUnits(units);
  if (!design->GetMixtureGroups().empty()) results->mixtureGroups = design->GetMixtureGroups();

  const int n = model->GetTermCount();
  TrimAliasCandidates(*this);
  const OoUserModel designModel = ErrorModelSource(*this);
  results->modelReduced = modelReduced;
  if (n + aliasCandidates->GetTermCount() < designModel.GetTermCount() &&
      MathPref(OoMathPrefs::kShowEvalAliasList) != 0)
    BuildErrorModel(*this, designModel, n);
  else
    errorModel->terms.clear();

  if (n == 0) {
    results->modelDf = -1;
    results->modelOrderCode = 0;
    return true;
  }
  results->mixtureOrder = -1;
  if (design->HasMixtureComponents()) {
    results->mixtureOrder = traits->GetSlackComponent();
    results->mixtureTotal = design->GetMixtureTotal();
  }
  results->isFactorialTraits = traits->IsFactorial();
  try {
    OoTaskProgressUI progress(true);
    progress.SetText("Calculating Design Evaluation");
    compute(*this);
  } catch (const CancelException&) {
    // Cancelled: the evaluation is as it was before.
    before.Restore(*this);
    SetCancelRequested(false);
    return false;
  } catch (const vqx::v_matrix_bad_alloc&) {
    QueueMessage(kMsgOutOfMemoryFewerRunsPerGroup);
    ShowQueuedError();
    return false;
  } catch (const std::bad_alloc&) {
    QueueMessage(kMsgOutOfMemory, "");
    ShowQueuedError();
    return false;
  }
  if (results == nullptr) return false;
  results->studyTypeName = AnalysisStudyTypeName(*traits);
  results->designType = design->designType;
  results->factors.clear();
  design->GetFactorInfos(results->factors, false);
  return true;
}

void OoEvaluationData::ComputeEvaluation() {
  if (results == nullptr || design == nullptr || traits == nullptr) return;
  OoEvaluationResults& r = *results;
  OoDesign& d = *design;
  OoModelSpace space(design);

  // Size control: the model's columns, doubled for the alias links, and the
  // error model's, within the column budget.
  const std::int64_t g = space.CountModelColumns(*model, kAllChangeClasses);
  const std::int64_t budget = std::min(EvaluationColumnBudget(d.GetRunCount()), kPotentialTermCap);
  bool aliasFlag = MathPref(OoMathPrefs::kShowEvalAliasList) != 0;
  const std::int64_t columns = aliasFlag ? 2 * g : g;
  bool errorFlag = aliasFlag && !errorModel->IsEmpty();
  std::int64_t f = columns - 1;
  if (f > budget) {
    aliasFlag = false;
    f = columns / 2;
    if (errorFlag) {
      MarkModelReduced(*this);
      errorFlag = false;
      while (!errorModel->IsEmpty()) MoveLastErrorTerm(*this, space);
      aliasCandidates->SortTerms();
    }
  } else if (errorFlag) {
    f += space.CountModelColumns(*errorModel, kAllChangeClasses);
    if (f > budget) {
      MarkModelReduced(*this);
      while (f > budget && !errorModel->IsEmpty()) f -= MoveLastErrorTerm(*this, space);
      aliasCandidates->SortTerms();
    }
    errorFlag = !errorModel->IsEmpty();
  }

  std::vector<OoFactorInfo> factors;
  d.GetFactorInfos(factors, false);
  for (int i = 0; i < d.GetFactorCount(true); ++i)
    if (d.GetFactor(i)->kind == kFactorCategoric) r.hasCategoricFactor = true;

  if (f > budget) {
    results.reset();
    if (f < 32767)
      QueueMessage(kMsgTooManyModelTerms, static_cast<int>(f), static_cast<int>(budget));
    else
      QueueMessage(kMsgRegressionMatrixTooLarge, static_cast<int>(std::min<std::int64_t>(f, INT_MAX)),
                   kPotentialTermCap);
    ShowQueuedError();
    return;
  }
  if (model->HasInverseTerms()) mixtureUnits = kActualUnits;

  // The evaluated runs and their model matrix.
  const int id = ResponseId(d, responseIndex);
  const OoPreanalysis runs = EvaluatedRuns(d, id);
  const int used = runs.GetUsedRunCount();
  if (d.randomizationKind == kSplitPlotRuns) {
    const int groups = runs.groupCount > 0 ? runs.groupCount : d.GetGroupCount(-1, true);
    if (groups > 0) powerInputs.SetAverageRunsPerGroup(static_cast<double>(used) / groups);
  }
  const OoMatrix points = FactorPoints(d, runs);
  OoFactor blocks = *d.GetBlockFactor();
  if (used < d.GetRunCount()) blocks.DropUnusedLevels(runs, true, false);
  const bool groupVaried = d.IsGroupVaried(id);
  OoModelMatrixShape layout;
  OoMatrix x;
  space.BuildModelMatrix(layout, points, *model, kModelColumnsTerms | (groupVaried ? 0 : kModelColumnsBlocks), x, &runs,
                         &blocks, mixtureUnits);
  r.layout = layout;

  SetModelFlags(*this, r, space);
  r.isSplitPlot = groupVaried;
  const int blockDf = blocks.GetDegreesOfFreedom();
  if (groupVaried) {
    OoValue ratio;
    if (d.dictionary != nullptr && d.dictionary->GetValue(DictKey::kVarianceRatio, ratio, -1) &&
        ratio.ConvertsToDouble())
      r.varianceRatio = ratio.ToDouble();
    r.wholePlotBlockDf = blockDf;
    r.blockDf = 0;
    if (blockDf > 0) r.blockVarianceRatio = 1.0;
  } else {
    r.blockDf = blockDf;
    r.wholePlotBlockDf = 0;
  }
  const bool proportion = powerInputs.GetResponseType() == kResponseProportion;
  modelData = BuildEvaluationRegressionData(d, *model, x, responseIndex, blockDf, r.varianceRatio, r.blockVarianceRatio,
                                            proportion);
  if (groupVaried) {
    r.groupCount = d.GetGroupCount(id, false);
    SetSplitPlotStrata(r, *modelData, used, blockDf);
  }
  r.hasIntercept = layout.interceptColumn >= 0;
  r.runCount = used;
  ComputeEvaluationDf(*this, layout.firstModelColumn);

  ThrowIfCancelled();
  CalculatePower(*this, r, factors, space, points);
  ThrowIfCancelled();

  errorData.reset();
  if (aliasFlag) LinkAliases(*this, r, errorFlag, space, points, runs, blocks);

  ThrowIfCancelled();
  ComputeEvaluationMeasures(*this, runs, layout, space);
  ColumnCorrelationMatrix(ToDense(x), r.correlationMatrix);
  SetConditionNumbers(*this, r);
  if (IsOrthogonalFactorialFraction(*this, r, aliasFlag)) SetFractionWords(*this, r, runs, space, blocks);

  OoPredictionEvaluator& evaluator = *r.predictionEvaluator;
  SetUpPredictionEvaluator(evaluator);
  // Power was calculated at the one active ratio: the list holds it once.
  r.powerInputs = powerInputs;
  r.snrList.assign(1, powerInputs.GetActiveSNR().GetRatio());
  ThrowIfCancelled();
  if (proportion) {
    r.ResetFds();
    graphData.reset();
  } else if (MathPref(OoMathPrefs::kCalculateFDS) != 0) {
    r.fds =
        ComputeFDS(d, *model, &evaluator, r.totalModelDf, PowerResidualDf(r), static_cast<double>(r.leverage.size()),
                   MathPref(OoMathPrefs::kSphericalFDSSpace) != 0, 0.0, 0, 0, mixtureUnits);
    MatchAverageVariance(r);
  }
  evaluator.returnVariance = MathPref(OoMathPrefs::kUseVarianceForEvaluation) != 0;
  evaluator.UpdateVarianceScale();
}
