/*
 * Builds the matrices and label lists of the matrix palettes from an analysis or an evaluation. On
 * the ANOVA side UsedRunPositionsInRunOrder gives one permutation, which sorts the rows of Z, both
 * axes of V and the run labels, so a row and its label agree by position alone. X goes another
 * way: the run record is refilled for the model's factors, the factor points are read from it, and
 * the model space expands them into columns. The evaluation side takes the same path to X with a
 * run subset from the caller, and cuts V down to that subset.
 */
#include "ui/views/analysis/matrices/AnalysisMatrices.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/mixed/RandomEffectsDesign.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "design/steps/OoRestrictedNode.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/values/OoFormat.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoModelSpace.h"
#include "model/terms/OoModelTerm.h"
#include "numerics/block_mat.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace {

OoFormat WholeNumberFormat() {
  OoFormat format;
  format.Parse("0");
  return format;
}

// The regression terms whose columns X holds.
OoRegressionTermList XTerms(const OoAnalysisData& analysis) {
  std::shared_ptr<AnovaResults> results = analysis.GetAlternativeAnovaResults();
  if (results == nullptr) results = analysis.GetAnovaResults();
  if (results == nullptr) return {};
  return analysis.IsMixedModel() ? results->GetTermList() : results->anovaRows;
}

std::shared_ptr<OoREMLData> MixedData(const OoAnalysisData& analysis) {
  // Null stands for three cases: no mixed model, no ANOVA results, or regression data of another
  // type, where the cast fails. The functions below test for it before they read the fit.
  if (!analysis.IsMixedModel()) return nullptr;
  const std::shared_ptr<AnovaResults> results = analysis.GetAnovaResults();
  if (results == nullptr) return nullptr;
  return std::dynamic_pointer_cast<OoREMLData>(results->GetRegressionData());
}

// The rows of m in the given order (and the columns too with both).
template <class M>
M Reordered(const M& m, const std::vector<arma::uword>& order, bool both) {
  // With order {2, 0, 1} row 2 of m comes first, then rows 0 and 1. The positions must lie inside
  // m, so callers compare sizes beforehand. Wrapping both views in M gives the two branches one
  // type.
  const arma::uvec index(order);
  return both ? M(m.submat(index, index)) : M(m.rows(index));
}

// The design's response id of the evaluated response position; -1 for none.
int EvaluatedResponseId(const OoEvaluationData& evaluation) {
  const OoDesign* design = evaluation.design;
  const int position = evaluation.responseIndex;
  if (design == nullptr || position < 0 || position >= design->GetResponseCount()) return -1;
  return design->GetResponseId(position);
}

}  // namespace

std::vector<arma::uword> UsedRunPositionsInRunOrder(const OoPreanalysis& runs) {
  // A negative count becomes 0 here; cast straight to an unsigned size it would ask for a huge
  // vector.
  const auto n = static_cast<std::size_t>(std::max(runs.GetUsedRunCount(), 0));
  std::vector<arma::uword> positions(n);
  std::iota(positions.begin(), positions.end(), arma::uword{0});
  const auto orderOf = [&runs](arma::uword j) {
    // A position past the stored orders takes its own index as its run order, so a short or empty
    // list still sorts.
    return j < runs.usedRunOrders.size() ? runs.usedRunOrders[j] : static_cast<int>(j);
  };
  // Positions are sorted, not orders: with usedRunOrders {4, 0, 2} the result is {1, 2, 0},
  // because position 1 holds the lowest order.
  std::stable_sort(positions.begin(), positions.end(),
                   [&orderOf](arma::uword a, arma::uword b) { return orderOf(a) < orderOf(b); });
  return positions;
}

OoChoiceList UsedRunNumberLabels(const OoPreanalysis& runs) {
  const OoFormat whole = WholeNumberFormat();
  OoChoiceList labels;
  int id = 0;
  for (const arma::uword j : UsedRunPositionsInRunOrder(runs)) {
    // The fallback must stay the same as in the sort above, or the labels would no longer ascend
    // with the rows. Orders {4, 0, 2} give the labels 1, 3 and 5 with ids 0 to 2.
    const int order = j < runs.usedRunOrders.size() ? runs.usedRunOrders[j] : static_cast<int>(j);
    labels.Add(whole.Format(order + 1.0), id++);
  }
  return labels;
}

OoPreanalysis AnovaXRuns(const OoAnalysisData& analysis) {
  OoPreanalysis runs = analysis.GetPreanalysis();
  OoDesign* design = analysis.GetDesign();
  if (design == nullptr) return runs;
  const OoUserModel& model = analysis.GetUserModel();
  OoSortableArray<bool> used;
  for (int i = 0; i < design->GetFactorCount(true); ++i) used.push_back(model.UsesFactor(i));
  design->FillPreanalysis(runs, analysis.GetResponseId(), &used);
  return runs;
}

OoChoiceList AnovaXColumnLabels(const OoAnalysisData& analysis) {
  OoChoiceList labels;
  int id = 0;
  for (const auto& term : XTerms(analysis)) {
    // A skipped term uses up no ids, so an id stays equal to the label's place in the list.
    if (term->GetTerm().GetKind() == kTermLinearMixture) continue;
    for (int i = 0; i < term->GetColumnCount(true); ++i) labels.Add(term->GetName(false, i), id++);
  }
  return labels;
}

std::unique_ptr<OoMatrix> MakeAnovaXMatrix(const OoAnalysisData& analysis) {
  OoDesign* design = analysis.GetDesign();
  if (design == nullptr || analysis.GetUserModel().IsEmpty()) return nullptr;
  const OoPreanalysis runs = AnovaXRuns(analysis);
  OoMatrix points;
  design->GetFactorMatrix(points, runs, true);
  points.TransposeInPlace();
  const OoModelSpace space(design);
  // A mixed model asks for no block or group columns here. Its blocks are handed to the random
  // structure instead, through the flag given to RestrictionLevelFlags in MakeAnovaZMatrix.
  const int flags = analysis.IsMixedModel()
                        ? kModelColumnsTerms | kModelColumnsSorted
                        : kModelColumnsBlocks | kModelColumnsTerms | kModelColumnsGroupsAfter | kModelColumnsSorted;
  OoModelMatrixShape shape;
  auto X = std::make_unique<OoMatrix>();
  space.BuildModelMatrix(shape, points, analysis.GetUserModel(), flags, *X, &runs, &analysis.GetBlockFactor(),
                         analysis.GetCalcCoding());
  return X;
}

std::unique_ptr<arma::Mat<float>> MakeAnovaZMatrix(const OoAnalysisData& analysis) {
  const OoDesign* design = analysis.GetDesign();
  if (design == nullptr) return nullptr;
  // The fit's own Z has one column per group of its random terms; without a
  // fit it is built from the restriction tree the same way.
  arma::Mat<std::int16_t> incidence;
  const std::shared_ptr<OoREMLData> data = MixedData(analysis);
  if (data != nullptr && data->randomStructure != nullptr) {
    incidence = *data->randomStructure;
  } else {
    const std::unique_ptr<OoRestrictedNode> tree = design->BuildRestrictedTree(analysis.GetResponseId(), true, false);
    if (tree == nullptr) return nullptr;
    OoREMLData built;
    BuildRandomStructure(
        built, RestrictionLevelFlags(*design, analysis.GetBlockFactor().GetDegreesOfFreedom(false) > 0), *tree);
    // When no structure is built, incidence stays 0 by 0 and the function answers an empty matrix,
    // not null.
    if (built.randomStructure != nullptr) incidence = *built.randomStructure;
  }
  // Z's rows follow the used runs in run-table order.
  const arma::Mat<float> Z = arma::conv_to<arma::Mat<float>>::from(incidence);
  const std::vector<arma::uword> order = UsedRunPositionsInRunOrder(analysis.GetPreanalysis());
  // The positions index used runs. If Z has another number of rows they could pick wrong rows or
  // run out of range, so Z is then returned in its stored order.
  if (Z.n_rows != order.size()) return std::make_unique<arma::Mat<float>>(Z);
  return std::make_unique<arma::Mat<float>>(Reordered(Z, order, false));
}

OoChoiceList AnovaZColumnLabels(const OoAnalysisData& analysis) {
  const OoFormat whole = WholeNumberFormat();
  OoChoiceList labels;
  const std::shared_ptr<OoREMLData> data = MixedData(analysis);
  if (data == nullptr) return labels;
  int id = 0;
  for (const auto& term : data->randomTerms) {
    if (term->stratum == 0) continue;  // the residual has no Z columns
    // Levels count from 1 while ids run on across terms: a term T with 2 levels followed by U with
    // 3 gives T 1, T 2, U 1, U 2, U 3 with ids 0 to 4.
    for (std::uint64_t k = 1; k <= term->levelCount; ++k)
      labels.Add(term->name + " " + whole.Format(static_cast<double>(k)), id++);
  }
  return labels;
}

std::unique_ptr<arma::mat> MakeAnovaVMatrix(const OoAnalysisData& analysis) {
  const std::shared_ptr<OoREMLData> data = MixedData(analysis);
  if (data == nullptr || data->vInverse == nullptr) return nullptr;
  // The fit keeps the inverse of V, so V is recovered by inverting again; the dense form lets
  // single rows and columns be picked.
  const arma::mat V = data->vInverse->Inverse().ToDense();
  const std::vector<arma::uword> order = UsedRunPositionsInRunOrder(analysis.GetPreanalysis());
  if (V.n_rows != order.size() || V.n_cols != order.size()) return std::make_unique<arma::mat>(V);
  // One order on both axes keeps the variances on the diagonal: entry (i, j) of the result is
  // V(order[i], order[j]).
  return std::make_unique<arma::mat>(Reordered(V, order, true));
}

std::unique_ptr<arma::mat> MakeRandomVarCovMatrix(const OoAnalysisData& analysis) {
  const std::shared_ptr<OoREMLData> data = MixedData(analysis);
  if (data == nullptr) return nullptr;
  return std::make_unique<arma::mat>(data->informationInverse);
}

OoChoiceList RandomTermLabels(const OoAnalysisData& analysis) {
  OoChoiceList labels;
  const std::shared_ptr<OoREMLData> data = MixedData(analysis);
  if (data == nullptr) return labels;
  int id = 0;
  for (const auto& term : data->randomTerms) labels.Add(term->name, id++);
  return labels;
}

OoChoiceList EvaluationRunLabels(const OoPreanalysis& runs) {
  const OoFormat whole = WholeNumberFormat();
  std::vector<int> used(runs.usedRuns.begin(), runs.usedRuns.end());
  if (runs.GetUsedRunCount() >= 0 && used.size() > static_cast<std::size_t>(runs.GetUsedRunCount()))
    used.resize(static_cast<std::size_t>(runs.GetUsedRunCount()));
  // Trimming has to come before sorting. With usedRuns {5, 2, 9, 0} and a count of 3 the runs are
  // 2, 5 and 9, labelled 3, 6 and 10; sorting first would keep 0, 2 and 5.
  std::sort(used.begin(), used.end());
  OoChoiceList labels;
  int id = 0;
  for (const int k : used) labels.Add(whole.Format(k + 1.0), id++);
  return labels;
}

std::unique_ptr<arma::mat> MakeCoefficientCorrelation(const OoEvaluationData& evaluation) {
  if (evaluation.results == nullptr || evaluation.results->coefficientCorrelation == nullptr) return nullptr;
  return std::make_unique<arma::mat>(*evaluation.results->coefficientCorrelation);
}

std::unique_ptr<OoMatrix> MakePearsonMatrix(const OoEvaluationData& evaluation) {
  if (evaluation.results == nullptr) return nullptr;
  auto r = std::make_unique<OoMatrix>(evaluation.results->correlationMatrix);
  // The results fill Get(c, row) for row > c only.
  const std::uint64_t n = std::min(r->GetColumnCount(), r->GetRowCount());
  // For n = 3 the pairs (0, 1), (0, 2) and (1, 2) are copied across the diagonal, which is itself
  // left alone. Taking the smaller dimension as n keeps both index orders in range.
  for (std::uint64_t c = 0; c < n; ++c)
    for (std::uint64_t row = c + 1; row < n; ++row) r->Set(row, c, r->Get(c, row));
  return r;
}

std::unique_ptr<OoMatrix> MakeEvaluationXMatrix(const OoEvaluationData& evaluation, const OoPreanalysis& runs) {
  OoDesign* design = evaluation.design;
  if (design == nullptr || evaluation.model == nullptr || evaluation.model->IsEmpty()) return nullptr;
  OoMatrix points;
  design->GetFactorMatrix(points, runs, false);
  points.TransposeInPlace();
  const OoModelSpace space(design);
  const bool groups = design->IsGroupVaried(EvaluatedResponseId(evaluation));
  const int flags = groups ? kModelColumnsTerms | kModelColumnsSorted
                           : kModelColumnsBlocks | kModelColumnsTerms | kModelColumnsSorted;
  OoModelMatrixShape shape;
  auto X = std::make_unique<OoMatrix>();
  space.BuildModelMatrix(shape, points, *evaluation.model, flags, *X, &runs, design->GetBlockFactor(),
                         evaluation.mixtureUnits);
  return X;
}

std::unique_ptr<arma::Mat<float>> MakeEvaluationZMatrix(const OoEvaluationData& evaluation) {
  return std::make_unique<arma::Mat<float>>(
      arma::conv_to<arma::Mat<float>>::from(evaluation.GetRandomStructureMatrix()));
}

std::unique_ptr<arma::mat> MakeEvaluationVMatrix(OoEvaluationData& evaluation, const OoPreanalysis& runs) {
  const arma::mat V = evaluation.BuildEvaluationVMatrix().ToDense();
  const int designRuns = evaluation.design != nullptr ? evaluation.design->GetRunCount() : 0;
  // A V over every run of the design keeps the subset's runs; one over the
  // subset already is the answer.
  if (V.n_rows != static_cast<arma::uword>(designRuns) || V.n_rows == static_cast<arma::uword>(runs.GetUsedRunCount()))
    return std::make_unique<arma::mat>(V);
  // With 10 design runs and a subset of 6, a 10 by 10 V is cut to the 6 used rows and columns. A V
  // whose size is not the design's run count was returned unchanged above.
  std::vector<arma::uword> used;
  for (int j = 0; j < runs.GetUsedRunCount(); ++j) used.push_back(static_cast<arma::uword>(runs.GetUsedRun(j)));
  return std::make_unique<arma::mat>(Reordered(V, used, true));
}

OoChoiceList LabelsOf(const std::vector<std::string>& texts) {
  OoChoiceList labels;
  for (std::size_t i = 0; i < texts.size(); ++i) labels.Add(texts[i], static_cast<int>(i));
  return labels;
}
