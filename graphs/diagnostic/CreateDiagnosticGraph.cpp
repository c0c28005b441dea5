/*
 * Turns the chosen diagnostic type and the active set of case statistics into a graph, or throws
 * vqx::GraphError with a message naming what could not be calculated. CreateDiagnosticGraph sorts
 * out absent data and the type that has no graph, then a short-lived factory does the rest. The
 * factory's steps pass their results on through its members: the residual kind and the
 * verification switch decide which arrays are filled, and the final switch hands those arrays to
 * the graph class. NormalProbabilities supplies the second axis of the normal plot, and
 * CallDiagnosticGuideLine queries a finished graph.
 */
#include "graphs/diagnostic/CreateDiagnosticGraph.h"

#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/BoxCoxGraph.h"
#include "graphs/diagnostic/DiagnosticGraphKinds.h"
#include "model/space/OoModelSpace.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGraphPrefs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

// An empty container counts as all missing, as all_of is true for it.
template <class Values>
bool AllMissing(const Values& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return IsMissing(v); });
}

template <class Values>
OoFloatArray ToFloats(const Values& values) {
  OoFloatArray out;
  out.reserve(values.size());
  for (double v : values) out.push_back(v);
  return out;
}

// The arrays the graphs plot, one entry per point: the analysed runs, then
// the verification runs, then (predicted versus actual) the ignored runs.
struct DiagnosticArrays {
  // Run numbers as plotted, counted from 1; a verification run without a known order gets a
  // missing value.
  OoFloatArray runs;
  // The design row behind each point, in the same order as the plotted values.
  OoZRArray<int> rows;
  OoFloatArray residuals;
  OoFloatArray actual;
  OoFloatArray predicted;
  // Externally studentized residuals whatever kind is plotted; the normal plot receives them
  // beside its own residuals.
  OoFloatArray outliers;
};

// Serves a single Create call. FillArrays appends to the run and row arrays but assigns the
// residuals afresh, so a second call on the same object would leave them with different lengths.
class DiagnosticGraphFactory {
 public:
  DiagnosticGraphFactory(OoGraphHolder* holder, const std::shared_ptr<OoDiagGraphData>& data)
      : m_holder(holder), m_data(data), m_type(data->GetShownGraphType()) {}

  // The order matters. The set must be found before CheckResiduals reads it, and CheckResiduals
  // sets m_kind, which FillArrays uses to pick the residuals. The title is stored before the first
  // possible throw, so the shared data has it even when no graph results.
  std::unique_ptr<OoDiagnosticGraph> Create() {
    SetLegendTitle();
    m_set = m_data->GetActiveSet();
    if (m_set == nullptr) throw vqx::GraphError("Diagnostics couldn't be calculated");
    // Done before Build, since DfbetasRow later looks up the column of whatever term is stored in
    // the shared data.
    if (m_type == kDiagRunsVsDFBETAS) ChooseDfbetasTerm();
    m_withVerification = IncludesVerification();
    m_residualFormat = ResidualFormat();
    CheckResiduals();
    FillArrays();
    return Build();
  }

 private:
  // Null without a design or with a negative response index; callers fall back to an empty title,
  // the general format or no filter.
  const OoResponse* Response() const {
    OoDesign* design = m_data->GetDesign();
    const int index = m_data->GetResponse();
    return design != nullptr && index >= 0 ? design->GetResponse(index) : nullptr;
  }

  void SetLegendTitle() {
    const OoResponse* response = Response();
    m_data->legendTitle = response != nullptr ? m_data->transform.FormatName(response->name, 0) : std::string();
  }

  // Needs both the limits switched on and status 4 marked visible in the preferences. A status
  // absent from the map counts as hidden.
  bool IncludesVerification() const {
    if (!m_data->ShowsLimits()) return false;
    std::map<int, bool> visibility;
    GetGraphPrefs().GetRowStatusVisibility(visibility);
    const auto shown = visibility.find(4);
    return shown != visibility.end() && shown->second;
  }

  OoFormat ResponseFormat() const {
    const OoResponse* response = Response();
    return response != nullptr ? response->GetNumberFormat(m_data->responseScaleMode) : OoFormat::General();
  }

  // Raw residuals are in the units of the response and take its format; studentized ones are
  // unitless and take two decimals.
  OoFormat ResidualFormat() const { return m_data->residualKind != 0 ? DiagFormat("0.00") : ResponseFormat(); }

  // Refuses studentized residuals or leverages that are all missing where the
  // type needs them; notes the studentized failure for the legend.
  void CheckResiduals() {
    m_kind = m_data->GetEffectiveResidualKind();
    // Box-Cox plots no residuals, and an empty studentized array gives nothing to count. In both
    // cases m_studentizedFailure stays false, and Build tests the arrays of the influence graphs
    // itself.
    if (m_type == kDiagBoxCox || m_set->internallyStudentized.empty()) return;
    const std::size_t n = m_set->actual.size();
    std::size_t missingStudentized = 0;
    std::size_t missingLeverage = 0;
    for (std::size_t i = 0; i < n; ++i) {
      // An array shorter than the number of actual values counts as missing for the rest, so the
      // totals below can be compared with n.
      if (i >= m_set->internallyStudentized.size() || IsMissing(m_set->internallyStudentized[i])) ++missingStudentized;
      if (i >= m_set->leverage.size() || IsMissing(m_set->leverage[i])) ++missingLeverage;
    }
    const bool influence =
        m_type == kDiagCooksDistance || m_type == kDiagLeverage || m_type == kDiagCooksDistanceRandom;
    const bool studentizedType =
        m_data->residualKind != 0 && m_type != kDiagActualVsPred && m_type != kDiagActualVsPredUntrans;
    // Only a complete loss stops the graph. With 20 runs of which 3 lack a studentized residual,
    // neither throw is reached; with all 20 missing the first one is, except for the leverage
    // graph, which depends on the leverages alone.
    if ((missingStudentized != 0 || missingLeverage != 0) && (studentizedType || influence)) {
      if (missingStudentized == n && m_type != kDiagLeverage)
        throw vqx::GraphError(m_data->residualKind == 0 ? "Residuals couldn't be calculated"
                                                        : "Studentized residuals couldn't be calculated.");
      if (missingLeverage == n) throw vqx::GraphError("Leverage couldn't be calculated.");
    }
    // One missing value is enough to set the flag, provided a studentized kind is in effect.
    m_studentizedFailure = missingStudentized != 0 && m_kind != 0;
  }

  void FillArrays() {
    const OoCaseDiagnostics& set = *m_set;
    // Run orders are stored from 0 and shown from 1, so order 0 becomes run 1.
    for (int order : set.runOrders) m_arrays.runs.push_back(order + 1.0);
    for (int row : set.observationOrder) m_arrays.rows.push_back(row);
    if (m_kind == 1)
      m_arrays.residuals = set.internallyStudentized;
    else if (m_kind == 2)
      m_arrays.residuals = set.externallyStudentized;
    else
      m_arrays.residuals = ToFloats(set.residuals);
    m_arrays.actual = set.actual;
    m_arrays.predicted = set.predicted;
    m_arrays.outliers = set.externallyStudentized;
    if (m_kind == 1) return;
    if (m_withVerification) {
      // The verification residuals must be of the same sort as those already in the array:
      // standardized beside externally studentized ones, raw beside raw ones.
      const OoFloatArray& verificationResiduals =
          m_kind == 2 ? set.verificationStandardizedResidual : set.verificationResidual;
      // Each pass adds one entry to all six arrays, with a missing value where a source array is
      // too short. This keeps index i the same run in each of them.
      for (std::size_t i = 0; i < set.verificationRuns.size(); ++i) {
        m_arrays.runs.push_back(i < set.verificationRunOrders.size() ? set.verificationRunOrders[i] + 1.0
                                                                     : kMissingValue);
        m_arrays.rows.push_back(set.verificationRuns[i]);
        m_arrays.residuals.push_back(At(verificationResiduals, i));
        m_arrays.actual.push_back(At(set.verificationActual, i));
        m_arrays.predicted.push_back(i < set.verificationPredicted.size() ? set.verificationPredicted[i]
                                                                          : kMissingValue);
        m_arrays.outliers.push_back(At(set.verificationStandardizedResidual, i));
      }
    }
    if ((m_type == kDiagActualVsPred || m_type == kDiagActualVsPredUntrans) &&
        GetGraphPrefs().GetInt(OoGraphPrefs::kShowIgnoredDesignPoints) != 0) {
      // Only rows, actual and predicted grow here, because the predicted versus actual graph takes
      // just these three. The other arrays stay shorter and must not be indexed by the same
      // position for these types.
      for (std::size_t i = 0; i < set.ignoredRuns.size(); ++i) {
        m_arrays.rows.push_back(set.ignoredRuns[i]);
        m_arrays.actual.push_back(i < set.ignoredActual.size() ? set.ignoredActual[i] : kMissingValue);
        m_arrays.predicted.push_back(i < set.ignoredPredicted.size() ? set.ignoredPredicted[i] : kMissingValue);
      }
    }
  }

  // Reading past the end yields a missing value, so source arrays of unequal length need no
  // special case.
  static double At(const OoFloatArray& values, std::size_t i) { return i < values.size() ? values[i] : kMissingValue; }

  std::unique_ptr<OoDiagnosticGraph> Build() {
    const int selected = m_data->viewValues[10];
    DiagnosticArrays& a = m_arrays;
    switch (m_type) {
      case kDiagNormalProb: {
        OoPoint end1 = m_data->guideEnd1;
        OoPoint end2 = m_data->guideEnd2;
        return std::make_unique<NormalResidualsGraph>(m_holder, a.residuals, NormalProbabilities(a.residuals),
                                                      a.outliers, a.rows, selected, m_residualFormat, end1, end2,
                                                      m_data, m_studentizedFailure);
      }
      case kDiagResVsPred:
        return std::make_unique<ResVsPredGraph>(m_holder, a.predicted, a.residuals, a.rows, m_kind, selected,
                                                m_residualFormat, ResponseFormat(), m_data, m_studentizedFailure);
      case kDiagResVsRun:
        return std::make_unique<ResVsRunGraph>(m_holder, a.runs, a.residuals, a.rows, m_kind, selected,
                                               m_residualFormat, m_data, m_studentizedFailure);
      case kDiagActualVsPred:
      case kDiagActualVsPredUntrans: {
        const OoResponse* response = Response();
        // Without a response the graph gets an empty filter reference.
        return std::make_unique<PredVsActualGraph>(m_holder, a.actual, a.predicted, a.rows, selected,
                                                   response != nullptr ? response->MakeFilter() : OoRef<OoFilter>(),
                                                   m_data, true);
      }
      case kDiagBoxCox:
        return BuildBoxCox(selected);
      case kDiagResVsFactor:
        return BuildResVsFactor(selected);
      case kDiagCooksDistance:
      case kDiagCooksDistanceRandom:
        return BuildCooksDistance(selected);
      case kDiagLeverage:
        // CheckResiduals can return before it looks at the leverages, so an empty array has to be
        // caught here.
        if (m_set->leverage.empty()) throw vqx::GraphError("Leverages couldn't be calculated.");
        return std::make_unique<LeverageGraph>(m_holder, a.runs, m_set->leverage, a.rows, selected, m_data);
      case kDiagRunsVsDFFITS:
        // Split-plot fits have a message of their own, because there the statistic is not
        // calculated at all rather than having failed.
        if (m_set->dffits.empty())
          throw vqx::GraphError(m_set->mixedModel ? "DFFITS are not calculated for split-plot designs."
                                                  : "DFFITS couldn't be calculated.");
        return std::make_unique<RunsVsDFFITSGraph>(m_holder, a.runs, m_set->dffits, m_set->dffitsLimit, a.rows,
                                                   selected, m_data);
      case kDiagRunsVsDFBETAS:
        return BuildDfbetas(selected);
      case kDiagCovarianceRatio: {
        if (m_set->covarianceRatio.empty()) throw vqx::GraphError("Cov Ratio couldn't be calculated.");
        // The limits lie evenly around 1: a leverage limit of 0.3 gives 0.7 and 1.3. A missing
        // limit is tested first so that the missing marker never enters the arithmetic.
        const double c = m_set->leverageLimit;
        const double lower = IsMissing(c) ? kMissingValue : 1.0 - c;
        const double upper = IsMissing(c) ? kMissingValue : 1.0 + c;
        return std::make_unique<CovarianceGraph>(m_holder, a.runs, m_set->covarianceRatio, lower, upper, a.rows,
                                                 selected, m_data);
      }
      case kDiagCovarianceTrace:
        if (m_set->covarianceTrace.empty()) throw vqx::GraphError("Cov Trace couldn't be calculated.");
        // The trace has no limits, which the two missing values express to the graph class it
        // shares with the ratio.
        return std::make_unique<CovarianceGraph>(m_holder, a.runs, m_set->covarianceTrace, kMissingValue, kMissingValue,
                                                 a.rows, selected, m_data);
      // Types without a case give null rather than an error, so callers must test the result.
      default:
        return nullptr;
    }
  }

  std::unique_ptr<OoDiagnosticGraph> BuildBoxCox(int selected) {
    // The transform is tested before the curve, so that a logit or arcsine response gets the
    // message about its transform and not one about a missing calculation.
    const int kind = m_data->transform.kind;
    if (kind == kTransformArcSinSqrt)
      throw vqx::GraphError(
          "Box-Cox plot only applies to Power Law Transforms. It is not applicable for ArcSin Sqrt Transform.");
    if (kind == kTransformLogit)
      throw vqx::GraphError(
          "Box-Cox plot only applies to Power Law Transforms. It is not applicable for Logit Transform.");
    const OoBoxCox& result = m_set->boxCox;
    // One present curve value is enough to go on; the graph skips the missing ones itself.
    if (result.lambdas.empty() || result.curve.empty() || AllMissing(result.curve)) {
      if (m_set->mixedModel)
        throw vqx::GraphError(result.cancelled || m_set->boxCoxInterrupted ? "Box-Cox calculation was cancelled."
                                                                           : "Box-Cox was not calculated.");
      throw vqx::GraphError("Box-Cox couldn't be calculated (no residuals).");
    }
    return std::make_unique<BoxCoxGraph>(m_holder, m_arrays.rows, selected, result, m_data);
  }

  std::unique_ptr<OoDiagnosticGraph> BuildResVsFactor(int selected) {
    OoDesign* design = m_data->GetDesign();
    if (design == nullptr || design->GetFactorCount(false) == 0)
      throw vqx::GraphError("Can't create Residual vs Factor graph. No factors to graph.");
    // The choice indexes a list whose first entries are optional: blocks if there is more than
    // one, then groups if they vary, then the factors. With both present, 0 is blocks, 1 is groups
    // and 2 is the first factor.
    const bool blockEntry = design->GetBlockCount() > 1;
    const bool groupsEntry = m_data->groupsVary;
    int choice = m_data->factorChoice;
    const int groupsIndex = blockEntry ? 1 : 0;
    if (groupsEntry && choice == groupsIndex) {
      OoFloatArray groups;
      design->GetAnalysisRunGroups(m_data->responseId, m_withVerification, groups);
      // Groups are numbered from 1 on the plot; missing values must be left as they are to stay
      // recognisable.
      for (double& g : groups)
        if (!IsMissing(g)) g += 1.0;
      return std::make_unique<ResVsGroupsGraph>(m_holder, groups, m_arrays.residuals, m_arrays.rows, m_kind, selected,
                                                m_residualFormat, m_data, m_studentizedFailure);
    }
    // Takes the groups entry out of the count, so the factor arithmetic below has only the blocks
    // entry to allow for. With both entries present, choice 2 becomes 1 and then factor 0.
    if (groupsEntry && choice > groupsIndex) --choice;
    const int axisEntry = std::max(choice, 0);
    const int factor = blockEntry ? choice - 1 : choice;
    // The value -1 passes on purpose: it stands for the block column, which GetFactor and
    // GetAnalysisColumnValues are asked for under the same number.
    if (factor < -1 || factor >= design->GetFactorCount())
      throw vqx::GraphError("Can't create Residual vs Factor graph. No factors to graph.");
    OoFloatArray values;
    design->GetAnalysisColumnValues(factor, m_data->responseId, m_withVerification, values);
    const OoFactor& info = *design->GetFactor(factor);
    // Blocks and categoric factors hold level indexes from 0, so level 0 is plotted at 1; numeric
    // factors keep their values.
    if (factor == -1 || info.IsCategoric())
      for (double& v : values)
        if (!IsMissing(v)) v += 1.0;
    return std::make_unique<ResVsFactorGraph>(m_holder, info, values, m_arrays.residuals, m_arrays.rows, m_kind,
                                              selected, m_residualFormat, m_data, axisEntry, m_studentizedFailure);
  }

  std::unique_ptr<OoDiagnosticGraph> BuildCooksDistance(int selected) {
    // Random-effect distances come from the separate graph type, or from the ordinary one when a
    // mixed model is fitted and choice 1 is set.
    const bool random = m_type == kDiagCooksDistanceRandom || (m_set->mixedModel && m_data->cooksChoice == 1);
    const OoFloatArray& distances = random ? m_set->randomCooksDistance : m_set->cooksDistance;
    if (distances.empty() || AllMissing(distances))
      throw vqx::GraphError(m_type == kDiagCooksDistanceRandom ? "Cook's Distance Random couldn't be calculated."
                                                               : "Cook's Distance couldn't be calculated.");
    // The limit must follow the same switch as the distances, or the points would be judged
    // against the other statistic's limit.
    const double limit = random ? m_set->randomCooksDistanceLimit : m_set->cooksDistanceLimit;
    return std::make_unique<CooksDistanceGraph>(m_holder, m_arrays.runs, distances, limit, m_arrays.rows, selected,
                                                m_data);
  }

  // A term the model no longer has gives way to the model's first term.
  void ChooseDfbetasTerm() {
    // The replacement is written to the shared data, so it remains the chosen term after this
    // graph is built. A model without terms leaves the old choice in place.
    const OoResponse* response = Response();
    if (response == nullptr) return;
    const OoUserModel& model = response->GetModel();
    if (!model.Contains(m_data->dfbetasTerm) && model.GetTermCount() > 0) m_data->dfbetasTerm = model.GetTerm(0);
  }

  // The term's first coefficient in the model matrix of the fit: the
  // intercept, one column per block degree of freedom, then the terms' columns.
  int DfbetasRow() const {
    const OoResponse* response = Response();
    OoDesign* design = m_data->GetDesign();
    // BuildDfbetas treats -1 as no such column and reports it as an error.
    if (response == nullptr || design == nullptr) return -1;
    const OoModelSpace space(design);
    const OoPreanalysis* runs = design->GetPreanalysis(m_data->responseId);
    // Block degrees of freedom are taken from the runs analysed for this response when they are
    // known, as these may cover fewer blocks than the design; otherwise the block factor supplies
    // them.
    const int blockDf =
        runs != nullptr ? space.GetBlockDf(*runs) : design->GetBlockFactor()->GetDegreesOfFreedom(false);
    // Block columns are requested only if they exist. In the layout above, 2 block degrees of
    // freedom fill columns 1 and 2, and the first term then starts at column 3.
    const int flags = kModelColumnsTerms | (blockDf > 0 ? kModelColumnsBlocks : 0);
    return space.GetTermFirstColumn(response->GetModel(), m_data->dfbetasTerm, flags, blockDf, 0);
  }

  std::unique_ptr<OoDiagnosticGraph> BuildDfbetas(int selected) {
    const OoMatrix& dfbetas = m_set->dfbetas;
    const int row = DfbetasRow();
    // Stays empty for a negative or too large index and for an empty matrix, so the one test below
    // covers these failures.
    OoFloatArray values;
    if (row >= 0 && static_cast<std::uint64_t>(row) < dfbetas.GetColumnCount())
      for (std::uint64_t j = 0; j < dfbetas.GetRowCount(); ++j)
        values.push_back(dfbetas.Get(static_cast<std::uint64_t>(row), j));
    if (values.empty())
      throw vqx::GraphError(m_set->mixedModel ? "DFBETAS are not calculated for split-plot designs."
                                              : "DFBETAS were not calculated for the selected term.");
    return std::make_unique<RunsVsDFBETASGraph>(m_holder, m_arrays.runs, values, m_set->dfbetasLimit, m_arrays.rows,
                                                selected, m_data);
  }

  OoGraphHolder* m_holder;
  std::shared_ptr<OoDiagGraphData> m_data;
  // Read once at construction, so all steps work on the same type.
  int m_type;
  // Borrowed from the shared data, not owned; null until Create has fetched it.
  const OoCaseDiagnostics* m_set = nullptr;
  bool m_withVerification = false;
  OoFormat m_residualFormat;
  // The kind in effect: 1 internally studentized, 2 externally studentized, anything else raw. It
  // comes from GetEffectiveResidualKind and is kept apart from the requested residualKind.
  int m_kind = 0;
  bool m_studentizedFailure = false;
  DiagnosticArrays m_arrays;
};

}  // namespace

// Gives each present value the percentage 100 (rank - 0.5) / n, with n counting present values
// only; missing ones stay missing at their place. For 3, missing, 1, 2 the result is 83.3,
// missing, 16.7, 50.
OoFloatArray NormalProbabilities(const OoFloatArray& values) {
  OoFloatArray out(values.size(), kMissingValue);
  std::vector<std::size_t> present;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!IsMissing(values[i])) present.push_back(i);
  // Values equal to 12 significant digits are ties and keep their order.
  std::vector<double> keys(values.size(), 0.0);
  // Rounding through text makes values that differ only by calculation noise compare equal. The
  // longest such text has about 20 characters, and printing and reading back use the same locale.
  for (std::size_t i : present) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", values[i]);
    keys[i] = std::strtod(text, nullptr);
  }
  // Sorts indexes instead of values, so each result can be written back to its original position.
  // The sort must be stable for ties to keep their input order.
  std::stable_sort(present.begin(), present.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  const double n = static_cast<double>(present.size());
  // With no present value the loop does not run, so the division by n = 0 is never reached.
  for (std::size_t position = 0; position < present.size(); ++position)
    out[present[position]] = 100.0 * (static_cast<double>(position + 1) - 0.5) / n;
  return out;
}

std::unique_ptr<OoDiagnosticGraph> CreateDiagnosticGraph(OoGraphHolder* holder,
                                                         const std::shared_ptr<OoDiagGraphData>& data) {
  // Tested first because the factory's constructor already reads the graph type through the
  // pointer.
  if (data == nullptr) throw vqx::GraphError("Diagnostics couldn't be calculated");
  // Case statistics have no graph here, so null is a regular result and not a failure.
  if (data->GetShownGraphType() == kDiagCaseStatistics) return nullptr;
  return DiagnosticGraphFactory(holder, data).Create();
}

bool CallDiagnosticGuideLine(const OoGraph* graph, OoPoint& first, OoPoint& second) {
  // Both ends are set before the cast, so a null graph or one of another class gives false with
  // defined points. The cast itself accepts a null pointer and returns null.
  first = OoPoint{0, 0};
  second = OoPoint{0, 0};
  const auto* diagnostic = dynamic_cast<const OoDiagnosticGraph*>(graph);
  return diagnostic != nullptr && diagnostic->GetGuideLineEnds(first, second);
}
