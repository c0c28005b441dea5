/*
 * Turns the graph data of a model graph window into a list of graphs. BuildGraphs hands the list
 * straight to the base window, OnMessage hands it over as pending, and both get it from
 * MakeModelGraphs, which chooses between a single graph, one graph per factor, one per criterion
 * and the grid. Before a model graph is made, PrepareGraphFunction leaves the function to draw in
 * m_graphFunction. The graph data is shared working state: the paths that make several graphs
 * change its response, response kind or axis factors between graphs, so the order of those calls
 * decides what each graph shows.
 */
#include "ui/views/graphs/OoModelGraphWindow.h"

#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "factors/vocabulary/GraphMethods.h"
#include "factors/filters/OoFilterException.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "graphs/diagnostic/DiagnosticGraphKinds.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/model/ModelGraphCreation.h"
#include "graphs/line/OoAllResponseGraphs.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "graphs/base/OoGraph.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/model/OoModelGraphData.h"
#include "graphs/xy/OoPointGroup.h"
#include "graphs/line/ResponseLineGraphKinds.h"
#include "graphs/line/VertexGraph.h"
#include "graphs/surface3d/Graph3D.h"
#include "model/functions/OoCompModel.h"
#include "model/functions/OoCompModelStdError.h"
#include "optimization/OoDesirabilityFn.h"
#include "optimization/OoOptiCriterion.h"
#include "optimization/OoOptimization.h"
#include "optimization/OoPoeModel.h"
#include "optimization/OoResponseModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "numerics/OoGraphSettingsStore.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/groups/OoRefLineInfo.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <utility>

namespace {

// The criteria that take part in the search.
constexpr int kSearchedCriteria = 1;
// The diagnostics graph types of the predicted-versus-actual graph.
constexpr int kActualVsPredicted = 3;
constexpr int kActualVsPredictedUntransformed = 4;
// Axes kind of three mixture components.
constexpr int kThreeComponentAxes = 7;

// The input units a function is evaluated in, and setting them.
OoUnitsSpec InputUnitsOf(const OoFn* function) {
  // A response model answers with the units of its fitted model, or with default units while it
  // has none.
  if (const auto* model = dynamic_cast<const OoResponseModel*>(function))
    return model->GetFittedModel() ? model->GetFittedModel()->GetInputUnits() : OoUnitsSpec();
  if (const auto* parameterized = dynamic_cast<const OoParameterizedFn*>(function))
    return parameterized->GetInputUnits();
  // A null pointer also ends here, because dynamic_cast of null gives null; ChooseGraphFunction
  // can therefore ask before it knows that there is a function.
  return OoUnitsSpec();
}

// Does nothing for null or for a function of neither type, so callers need no test of the
// function's type.
void SetInputUnitsOf(OoFn* function, const OoUnitsSpec& units) {
  if (auto* model = dynamic_cast<OoResponseModel*>(function))
    model->SetInputUnits(units);
  else if (auto* parameterized = dynamic_cast<OoParameterizedFn*>(function))
    parameterized->SetInputUnits(units);
}

// The graph preference ForceYScaleAutoAdjust off while a grid is made, and
// back to the user's value on every exit.
class YScaleAutoAdjustOff {
 public:
  // The user's value is read in the initializer list, before the body overwrites it with 0.
  YScaleAutoAdjustOff() : m_saved(GetGraphPrefs().GetValue(OoGraphPrefs::kForceYScaleAutoAdjust)) {
    GetGraphPrefs().SetValue(OoGraphPrefs::kForceYScaleAutoAdjust, OoValue(0));
  }
  // Runs on an exception too, so a grid that fails halfway still gives the preference back before
  // MakeModelGraphs shows the message.
  ~YScaleAutoAdjustOff() { GetGraphPrefs().SetValue(OoGraphPrefs::kForceYScaleAutoAdjust, m_saved); }
  // A copy would write the saved value back a second time, possibly while the first guard is still
  // needed.
  YScaleAutoAdjustOff(const YScaleAutoAdjustOff&) = delete;
  YScaleAutoAdjustOff& operator=(const YScaleAutoAdjustOff&) = delete;

 private:
  OoValue m_saved;
};

// The function a simulated response or a fitted one is drawn from.
OoFn* PredictionFunctionOf(const OoModelGraphData& data) {
  // The response's own function is used only when the response is simulated and the function
  // exists; otherwise the prediction model is used. The result can be null and is borrowed from
  // the graph data.
  const OoResponse* response = data.GetResponseInfo();
  if (response != nullptr && response->IsSimulated() && data.GetResponseFunction())
    return data.GetResponseFunction().get();
  return data.GetPredictionModel().get();
}

}  // namespace

OoModelGraphWindow::OoModelGraphWindow(wxWindow* parent, std::shared_ptr<OoModelGraphData> graphData,
                                       std::shared_ptr<OoDiagGraphData> diagData, OoDesign* design,
                                       OoPreanalysis* responseData)
    : OoModelGraph(parent, std::move(graphData), std::move(diagData)),
      m_design(design),
      m_responseData(responseData),
      m_noLines(std::make_unique<OoRefLineInfo>()) {}

int OoModelGraphWindow::LayoutModeFor(const OoModelGraphData& data) {
  const bool all = data.ShowsAllResponses();
  if (data.GetGraphMethod() == kGraphAllFactors) return all ? 3 : 1;
  return all ? 2 : 0;
}

// Leaving is never refused. Units are written back for a prediction only, since
// ChooseGraphFunction saves none for the other response kinds.
bool OoModelGraphWindow::CanLeave() {
  if (m_graphData && m_graphData->GetResponseKind() == kShowPrediction)
    if (OoFn* function = PredictionFunctionOf(*m_graphData)) SetInputUnitsOf(function, m_savedUnits);
  return true;
}

// ---------------------------------------------------------------- building

void OoModelGraphWindow::BuildGraphs() {
  if (!m_graphData) return;
  // A full build starts without a selected point, whereas the rebuilds in OnMessage keep the
  // selection.
  m_graphData->SetSelectedPoint(-1);
  if (m_design != nullptr && m_graphData->GetResponseId() != -1) {
    // The response is looked up again: the design may have replaced it.
    if (m_design->FindResponseById(m_graphData->GetResponseId()) != nullptr)
      m_graphData->SetResponse(m_graphData->GetResponseId());
  }
  SetLayoutMode(LayoutModeFor(*m_graphData));
  std::vector<OoGraph*> graphs;
  MakeModelGraphs(graphs);
  SetGraphs(graphs);
}

void OoModelGraphWindow::OnMessage(std::uint16_t id, void* parameter) {
  if (!m_graphData) return;
  if (id == kGraphMsgPointClicked) {
    // Stored before the rebuild, since MakePredVsActualGraph reads the selected point while it
    // makes its graph. A click without a parameter keeps the earlier selection but still rebuilds.
    if (parameter != nullptr) m_graphData->SetSelectedPoint(static_cast<const OoPointClick*>(parameter)->index);
    m_graphData->GetFactorSettings().ClearSelectedRun(false);
    SetPendingLayoutMode(LayoutModeFor(*m_graphData));
    std::vector<OoGraph*> graphs;
    MakeModelGraphs(graphs);
    SetPendingGraphs(graphs);
    return;
  }
  if (id == kGraphMsgViewChanged) {
    SetPendingLayoutMode(LayoutModeFor(*m_graphData));
    std::vector<OoGraph*> graphs;
    MakeModelGraphs(graphs);
    SetPendingGraphs(graphs);
    // Listening is off around the broadcast, so that the window's own message can't come back here
    // and start another rebuild.
    DisableListening();
    Broadcast(kGraphMsgViewChanged, parameter);
    EnableListening();
  }
}

// No graph is made again here. A 3D graph only takes the new angles and the window is invalidated;
// without one the window is redrawn as it is.
void OoModelGraphWindow::Notify(const OoPropertyKey& key) {
  if (!(key == OoPropertyKey("draw"))) return;
  if (m_graph3D != nullptr && m_graphData) {
    m_graph3D->SetRotation(m_graphData->GetRotationH(), m_graphData->GetRotationV());
    InvalidateWindow(*this, nullptr, true);
  } else {
    RedrawNow(*this);
  }
}

// Fills the list with new graphs that the caller passes on to the base window. Exceptions derived
// from std::exception end here as a message graph, so callers need no handler for them.
void OoModelGraphWindow::MakeModelGraphs(std::vector<OoGraph*>& graphs) {
  if (GetGraphCount() > 0) ReleaseGraphState();
  // Cleared before anything is built, so that Notify can't turn a graph of the previous build when
  // this one throws or makes no 3D graph.
  m_graph3D = nullptr;
  try {
    if (m_graphData->GetGraphMethod() == kGraphAllFactors) {
      if (m_graphData->ShowsAllResponses())
        MakeAllResponsesGraphs(graphs);
      else
        MakeOneFactorGraphs(graphs, GetHolder());
    } else if (m_graphData->ShowsAllResponses()) {
      MakeCriteriaGraphs(graphs);
    } else {
      OoGraph* graph = MakeModelGraph();
      graphs.push_back(graph);
      // The cast gives null for a flat graph or a message graph, so m_graph3D is set only when the
      // single graph really is a 3D one.
      m_graph3D = dynamic_cast<Graph3D*>(graph);
    }
  } catch (const OoFilterException& error) {
    // The graphs made before the exception are held by this list alone, so they are deleted here;
    // the message graph then stands alone.
    for (OoGraph* graph : graphs) delete graph;
    graphs.clear();
    m_graph3D = nullptr;
    graphs.push_back(NewMessageGraph(error.GetMessage(), error.GetExplanation()));
  } catch (const std::exception& error) {
    for (OoGraph* graph : graphs) delete graph;
    graphs.clear();
    m_graph3D = nullptr;
    graphs.push_back(NewMessageGraph(error.what()));
  }
}

OoGraph* OoModelGraphWindow::NewMessageGraph(const std::string& text) {
  return new MessageGraph(GetHolder(), kGraphFailedTitle, text);
}

OoGraph* OoModelGraphWindow::NewMessageGraph(const std::string& text, const std::string& more) {
  return new MessageGraph(GetHolder(), kGraphFailedTitle, text, more);
}

// Must run before m_graphFunction is used for a new state, and may change that state: a standard
// error off the model scale becomes a prediction. Callers test m_graphFunction for null
// afterwards.
void OoModelGraphWindow::PrepareGraphFunction() {
  // This method runs again for every graph or row, and the test keeps the holder from being added
  // as a listener more than once.
  if (GetHolder() != nullptr && !HasListener(GetHolder())) AddListener(GetHolder());
  OoModelGraphData& data = *m_graphData;
  // Has to come before ChooseGraphFunction, which selects by the response kind that is changed
  // here.
  if (data.GetResponseKind() == kShowStdError && !data.ShowsModelScale()) {
    OoMessageBoxRequest box;
    box.text = kStdErrorSwitchText;
    box.buttonKind = -1;
    box.parent = GetPeer();
    DisplayMessageBox(box);
    data.SetResponseKind(kShowPrediction);
  }
  OoFn* chosen = ChooseGraphFunction();
  // Starts from available, so that a refusal from an earlier graph does not carry over; the tests
  // below withdraw it again.
  data.SetLsdAvailable(true);
  if (chosen != nullptr) m_graphFunction = chosen;
  if (m_graphFunction == nullptr) return;
  if (GetHelpId() == 0) SetHelpId(GetModelGraphHelpId());
  const OoAnalysisData* analysis = data.GetAnalysis();
  bool lsd = data.GetResponseKind() != kShowStdError;
  if (analysis != nullptr) {
    if (analysis->GetPredictionEvaluator().GetColumnCount() == 0) lsd = false;
    if (analysis->IsSimulatedFromEquation()) lsd = false;
    const std::shared_ptr<AnovaResults> anova = analysis->GetAnovaResults();
    // With no residual degrees of freedom there is no error estimate to base LSD bars on: 8 model
    // terms, the intercept included, fitted to 8 runs leave 8 - 8 = 0.
    if (anova && anova->residual.df == 0) lsd = false;
  }
  if (!lsd) data.SetLsdAvailable(false);
}

// The returned pointer belongs to the graph data and must not be deleted. For a prediction the
// call also saves the function's input units for CanLeave.
OoFn* OoModelGraphWindow::ChooseGraphFunction() {
  OoModelGraphData& data = *m_graphData;
  const bool realContour = data.GetGraphMethod() == kGraphRealContour;
  switch (data.GetResponseKind()) {
    case kShowPrediction: {
      if (realContour && data.GetFactorSettings().GetAxesKind() == kThreeComponentAxes) {
        OoFn* model = data.GetPredictionModel().get();
        m_savedUnits = InputUnitsOf(model);
        // Works on a copy of the units, so that only the mixture coding changes and the other unit
        // settings stay as they were.
        OoUnitsSpec real = m_savedUnits;
        real.mixtureCoding = kCodingReal;
        SetInputUnitsOf(model, real);
        return model;
      }
      // The units are saved although nothing is changed here, because CanLeave writes m_savedUnits
      // back for a prediction whether or not the coding was switched.
      OoFn* function = PredictionFunctionOf(data);
      m_savedUnits = InputUnitsOf(function);
      return function;
    }
    case kShowStdError:
      if (realContour) return data.GetGraphStdErrorModel().get();
      return data.GetStdErrorFunction().get();
    case kShowDesirability:
      return data.GetDesirabilityFn();
    case kShowPoe:
      return data.GetPoeFunction().get();
    default:
      return nullptr;
  }
}

// Returns 0 for a method without a help page of its own, which PrepareGraphFunction also reads as
// "not set yet".
int OoModelGraphWindow::GetModelGraphHelpId() const {
  const int method = m_graphData->GetGraphMethod();
  const int kind = m_graphData->GetResponseKind();
  if (method == kGraphAllFactors) {
    if (kind == kShowPoe) return 10865;
    if (kind != kShowStdError) return 10863;
    return m_graphData->GetResponseId() == -1 ? 10866 : 10864;
  }
  if (method == kGraphPredVsActual) return 10816;
  return 0;
}

// The result is a usable object in every case, with m_noLines standing in when there is no design,
// no settings store or no entry. The axis factors are part of the search key, so they must be set
// before this call.
OoRefLineInfo& OoModelGraphWindow::FindGraphRefLines(int method) {
  const OoModelGraphData& data = *m_graphData;
  OoDesign* design = m_design != nullptr ? m_design : data.GetDesign();
  if (design == nullptr || !design->graphSettings) return *m_noLines;
  const OoResponse* response = data.GetResponseInfo();
  // A response without a transform counts as untransformed in both scale modes, so its lines are
  // found under one key. With a transform, mode 1 gives true and mode 0 gives false.
  const bool untransformed =
      response == nullptr || response->GetTransform().kind == kTransformNone || GetResponseScaleMode() == 1;
  OoRefLineInfo* lines =
      design->graphSettings->FindRefLines(data.GetViewKind(), method, untransformed, data.GetResponseKind(),
                                          response != nullptr ? data.GetResponseIndex() : -1,
                                          data.GetFactorSettings().GetAxisFactors(), data.ShowsAllResponses());
  return lines != nullptr ? *lines : *m_noLines;
}

OoGraph* OoModelGraphWindow::MakeModelGraph() {
  PrepareGraphFunction();
  if (m_graphFunction == nullptr) return NewMessageGraph(kNoGraphFunctionText);
  const int method = m_graphData->GetGraphMethod();
  if (method == kGraphPredVsActual) return MakePredVsActualGraph();
  try {
    const OoModelGraphResult made =
        CreateModelGraph(method, GetHolder(), m_graphFunction, m_graphData, FindGraphRefLines(method));
    // Making the graph can alter the axes in the shared factor settings, and listeners that show
    // those settings have to hear of it.
    if (made.axesChanged) Broadcast(kGraphMsgFactorSettings, nullptr);
    return made.graph;
  } catch (const vqx::VertexSpaceError&) {
    // The method is changed in the data as well, so that the data agrees with the graph shown and
    // the next rebuild starts from a contour.
    m_graphData->SetGraphMethod(kGraphContour);
    return new VertexGraph(GetHolder(), m_graphFunction, m_graphData);
  } catch (const vqx::GraphError& error) {
    // Handled here and not in MakeModelGraphs, so that one criterion that can't be drawn costs
    // only its own graph and not the whole list.
    return NewMessageGraph(error.what());
  }
}

// Returns null for an excluded or mixture factor; otherwise the caller owns the new graph.
// PrepareGraphFunction must have set m_graphFunction before.
OoGraph* OoModelGraphWindow::MakeOneFactorGraph(int factor, OoGraphHolder* holder) {
  OoFactorSettings& settings = m_graphData->GetFactorSettings();
  if (settings.IsExcluded(factor) || settings.IsMixtureFactor(factor)) return nullptr;
  // Comes before the graph is made, because FindGraphRefLines looks the lines up by the current
  // axis factors.
  settings.SetAxisFactor(factor, 0);
  return new OoOneFactorGraph(holder, m_graphFunction, m_graphData, FindGraphRefLines(kGraphAllFactors));
}

// Returns false when there is no function to draw; the list then holds a message graph in place of
// the factor graphs.
bool OoModelGraphWindow::MakeOneFactorGraphs(std::vector<OoGraph*>& graphs, OoGraphHolder* holder) {
  PrepareGraphFunction();
  if (m_graphFunction == nullptr) {
    graphs.push_back(NewMessageGraph(kNoGraphFunctionText));
    return false;
  }
  OoFactorSettings& settings = m_graphData->GetFactorSettings();
  const int count = static_cast<int>(settings.GetFactorCount());
  settings.ClearAxes(0);
  // MakeAllResponsesGraphs keeps this preference off, so each of its rows goes through the first
  // pass. Skipped factors give null there, which delete accepts.
  if (!GetGraphPrefs().GetFlag(OoGraphPrefs::kForceYScaleAutoAdjust)) {
    // A first pass runs every curve through the graph data, so that the
    // graphs that stay share the widened ranges.
    for (int i = 0; i < count; ++i) delete MakeOneFactorGraph(i, GetHolder());
  }
  // The list can be shorter than the factor count: of factors 0 to 3, with 1 excluded and 2 a
  // mixture component, only 0 and 3 get a graph.
  for (int i = 0; i < count; ++i)
    if (OoGraph* graph = MakeOneFactorGraph(i, holder)) graphs.push_back(graph);
  // Otherwise the last factor drawn would stay on the axis in the shared settings.
  settings.ClearAxes(0);
  return true;
}

// Needs a design with an optimization and n below its criteria count; both callers ensure this by
// counting 0 criteria without them. The graph data can be changed even when the result is false.
bool OoModelGraphWindow::SelectCriterion(int n, bool computePoeRanges) {
  const std::shared_ptr<OoOptimization>& optimization = m_design->GetOptimization();
  OoOptiCriterion& criterion = optimization->GetCriterion(n, kSearchedCriteria);
  const int id = criterion.GetResponse() ? criterion.GetResponse()->index : -1;
  switch (criterion.GetKind()) {
    case kCriterionResponse:
      m_graphData->SetResponse(id);
      m_graphData->SetResponseKind(kShowPrediction);
      return true;
    case kCriterionStdError:
      m_graphData->SetResponse(id);
      m_graphData->SetResponseKind(kShowStdError);
      // Asked after the response is set. Off the model scale the criterion is skipped, so
      // PrepareGraphFunction does not open its message box for it.
      return m_graphData->ShowsModelScale();
    case kCriterionPoe:
      m_graphData->SetResponse(id);
      m_graphData->SetResponseKind(kShowPoe);
      if (computePoeRanges) ComputePoeRanges();
      return true;
    default:
      return false;
  }
}

void OoModelGraphWindow::ComputePoeRanges() {
  OoPoeModel* poe = m_graphData->GetPoeFunction().get();
  if (poe == nullptr || !poe->IsValid() || poe->IsEmpty()) return;
  OoFloatRange& original = m_graphData->GetPoeRange(false);
  OoFloatRange& transformed = m_graphData->GetPoeRange(true);
  // The range starts inverted, so the first value sets both ends: 0.4 gives 0.4 to 0.4, and a
  // following 0.7 gives 0.4 to 0.7. This relies on kMissingValue lying above every real value.
  // Without a usable point the range stays inverted.
  original = OoFloatRange{kMissingValue, -kMissingValue};
  transformed = OoFloatRange{kMissingValue, -kMissingValue};
  // The loop switches the scale mode for each evaluation, so the mode in force before is kept and
  // set again at the end.
  const int previous = GetResponseScaleMode();
  const auto widen = [](OoFloatRange& range, double value) {
    if (IsMissing(value)) return;
    if (value < range.low) range.low = value;
    if (value > range.high) range.high = value;
  };
  for (const OoFloatArray& point : m_graphData->GetDesignPoints(false)) {
    // The mode must be set before each evaluation: 1 for the original scale, then 0 for the
    // transformed one.
    SetResponseScaleMode(1);
    widen(original, poe->Evaluate(point));
    SetResponseScaleMode(0);
    widen(transformed, poe->Evaluate(point));
  }
  SetResponseScaleMode(previous);
}

void OoModelGraphWindow::MakeCriteriaGraphs(std::vector<OoGraph*>& graphs) {
  // The overall desirability comes first, and only when no single response is selected.
  if (m_graphData->GetResponseKind() == kShowDesirability && m_graphData->GetResponseId() == -1)
    graphs.push_back(MakeModelGraph());
  const std::shared_ptr<OoOptimization> optimization = m_design != nullptr ? m_design->GetOptimization() : nullptr;
  const int count = optimization ? optimization->CountCriteria(kSearchedCriteria) : 0;
  for (int n = 0; n < count; ++n)
    if (SelectCriterion(n, true)) graphs.push_back(MakeModelGraph());
  // SelectCriterion leaves the kind of the last criterion in the data, so the kind is set back to
  // desirability.
  m_graphData->SetResponseKind(kShowDesirability);
}

void OoModelGraphWindow::MakeAllResponsesGraphs(std::vector<OoGraph*>& graphs) {
  // Must be a named variable: a temporary would restore the preference at the end of this line,
  // before any row is made.
  const YScaleAutoAdjustOff scaleOff;
  auto grid = std::make_unique<OoAllResponseGraphs>(GetHolder(), m_graphData);
  // The row graphs get the grid as their holder, not the holder of this window.
  OoGraphHolder* inner = static_cast<OoAllResponsesHolderSide*>(grid.get());
  const OoFactorSettings& settings = m_graphData->GetFactorSettings();
  // The same test as in MakeOneFactorGraph, so that columns and row graphs match one to one.
  // Numbers start at 1: of four process factors with index 1 excluded, the columns are 1, 3 and 4.
  std::vector<int> columns;
  for (int i = 0; i < static_cast<int>(settings.GetFactorCount()); ++i)
    if (!settings.IsExcluded(i) && !settings.IsMixtureFactor(i)) columns.push_back(i + 1);
  grid->SetColumnFactors(columns);
  const auto addRow = [&]() {
    std::vector<OoGraph*> row;
    if (!MakeOneFactorGraphs(row, inner)) {
      // The row's message graph replaces the whole grid. The grid pointer is null from here on, so
      // callers return at once when addRow fails.
      grid.reset();
      graphs.insert(graphs.end(), row.begin(), row.end());
      return false;
    }
    grid->AddRow(row);
    return true;
  };
  // The first row is the overall desirability, so kind and response are set before any criterion
  // is selected.
  m_graphData->SetResponseKind(kShowDesirability);
  m_graphData->SetResponse(-1);
  if (!addRow()) return;
  const std::shared_ptr<OoOptimization> optimization = m_design != nullptr ? m_design->GetOptimization() : nullptr;
  const int count = optimization ? optimization->CountCriteria(kSearchedCriteria) : 0;
  for (int n = 0; n < count; ++n) {
    if (!SelectCriterion(n, false)) continue;
    if (!addRow()) {
      m_graphData->SetResponseKind(kShowDesirability);
      return;
    }
  }
  // Ownership moves from the unique pointer to the list, as with the other graphs.
  graphs.push_back(grid.release());
  m_graphData->SetResponseKind(kShowDesirability);
}

// Lists the runs in three stretches: analysed, verification, ignored. The two counts in the
// diagnostics data mark where the first two end. With 17 used, 3 verification and 2 ignored runs,
// rows has 22 entries, and so do the value arrays when ignored runs are shown.
OoGraph* OoModelGraphWindow::MakePredVsActualGraph() {
  OoModelGraphData& data = *m_graphData;
  OoDesign* design = m_design != nullptr ? m_design : data.GetDesign();
  const OoAnalysisData* analysis = data.GetAnalysis();
  const int id = data.GetResponseId();
  const OoResponse* response = design != nullptr ? design->FindResponseById(id) : nullptr;
  if (response == nullptr || m_responseData == nullptr || !m_diagData) return NewMessageGraph(kNoGraphFunctionText);
  const bool transformedScale = GetResponseScaleMode() == 0;
  const OoTransform* transform = analysis != nullptr ? &analysis->GetTransform() : nullptr;
  OoFloatArray actual;
  OoFloatArray predicted;
  OoZRArray<int> rows;
  const auto addRun = [&](int run) {
    predicted.push_back(m_graphFunction->Evaluate(design->GetRunPointArray(run)));
    double value = (*response)[static_cast<std::size_t>(run)];
    // The actual value is transformed only when the graph uses the transformed scale; a missing
    // value is left as it is.
    if (transformedScale && transform != nullptr && !IsMissing(value)) value = transform->Transform(value);
    actual.push_back(value);
    rows.push_back(run);
  };
  for (int j = 0; j < m_responseData->GetUsedRunCount(); ++j) addRun(m_responseData->GetUsedRun(j));
  const int analysed = static_cast<int>(rows.size());
  int verification = 0;
  const OoGraphPrefs& prefs = GetGraphPrefs();
  const int runs = design->GetRunCount();
  // Ignored verification runs are left to the next loop, so that they are not listed twice.
  if (prefs.GetFlag(OoGraphPrefs::kShowVerificationDesignPoints))
    for (int run = 0; run < runs; ++run)
      if (design->IsVerificationRun(run, id) && !design->IsRunIgnored(run, id)) {
        addRun(run);
        ++verification;
      }
  for (int run = 0; run < runs; ++run) {
    if (!design->IsRunIgnored(run, id)) continue;
    if (prefs.GetFlag(OoGraphPrefs::kShowIgnoredDesignPoints)) {
      addRun(run);
    } else {
      // A hidden ignored run goes into rows without values, so rows can be longer than the value
      // arrays; in the example above they hold 20 values against 22 rows.
      rows.push_back(run);
    }
  }
  OoDiagGraphData& diag = *m_diagData;
  diag.analysedCount = analysed;
  diag.verificationCount = verification;
  diag.forceGraphType = true;
  diag.forcedGraphType = transformedScale ? kActualVsPredicted : kActualVsPredictedUntransformed;
  if (transform != nullptr) diag.legendTitle = FormatTransformedName(*transform, response->name, 0);
  const bool adjusted = GetMathPrefs().GetFlag(OoMathPrefs::kUseAdjustedModel);
  if (transform != nullptr) diag.transform = *transform;
  // Has to be built before the next statement, which counts its design columns. With 3 factors, 2
  // design columns and response index 1, the colour column is 3 + 2 + 1 = 6.
  diag.columns.Build(*design);
  diag.colorByColumn = static_cast<int>(data.GetFactorSettings().GetFactorCount()) +
                       diag.columns.GetDesignColumnCount() + data.GetResponseIndex();
  return new PredVsActualGraph(GetHolder(), actual, predicted, rows, data.GetSelectedPoint(),
                               data.GetAxisFormat(-1, true), m_diagData, adjusted);
}
