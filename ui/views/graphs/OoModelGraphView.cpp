/*
 * Shows the model graphs of one response, offering just the graph types its design and model
 * admit. The constructor prepares the graph data, CanCreateWindow makes sure there is a model to
 * draw, and CreateWindow refreshes the data from the analysis and hands it to the window. The menu
 * items and the palettes work on fields of that same graph data, so a choice made in one place is
 * seen by the others. The menu has to be filled before the Graphs Tool can show its choices,
 * because both lists are made in one pass.
 */
#include "ui/views/graphs/OoModelGraphView.h"

#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoTransform.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/GraphMethods.h"
#include "foundation/tables/OoTable.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "graphs/base/OoGraph.h"
#include "graphs/model/OoModelGraphData.h"
#include "model/functions/OoCompModelStdError.h"
#include "model/functions/OoPredictionEvaluator.h"
#include "model/space/OoModelSpace.h"
#include "optimization/OoPoeModel.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoFactorsToolbox.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/NoDataReason.h"
#include "ui/views/graphs/OoModelGraphWindow.h"
#include "ui/views/graphs/OoTraceChoices.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace {

constexpr const char* kNotAnalyzedReason = "Model not analyzed. Please specify a response model";

// An index outside the design's responses gives no analysis. The view can still be constructed
// then, but CanCreateWindow refuses it a window.
std::shared_ptr<OoAnalysisData> AnalysisOfNode(OoDocument& document, int index) {
  OoDesign& design = document.GetDesign();
  if (index < 0 || index >= design.GetResponseCount()) return nullptr;
  return document.GetOrCreateAnalysis(design.GetResponseId(index));
}

// The check items and palettes of the view's tool windows.
constexpr OoToolWindowKeys kToolKeys{.showTrace = kShowTraceChoices,
                                     .traceTool = kTraceGraphToolId,
                                     .showRotation = kShowRotation,
                                     .rotationTool = kRotationToolId,
                                     .showFactors = kShowFactorsTool,
                                     .factorsTool = kFactorsToolId,
                                     .showCrosshairs = kShowCrosshairs,
                                     .crosshairsTool = kCrosshairsToolId,
                                     .showGraphs = kShowGraphsTool,
                                     .showLegend = kShowLegend};

// Without an analysis the graph data is made over the design alone, so the base class still has an
// object to work on.
std::shared_ptr<OoModelGraphData> GraphDataOf(OoDocument& document, const std::shared_ptr<OoAnalysisData>& analysis) {
  if (analysis) return analysis->GetModelGraphData();
  return std::make_shared<OoModelGraphData>(&document.GetDesign());
}

}  // namespace

// The analysis is looked up twice because the base class needs its graph data before any member of
// this class exists. The trace choices can take m_graphData, as that member belongs to the base
// and is already set.
OoModelGraphView::OoModelGraphView(OoDocument& document, OoNodeId node)
    : OoGraphsView(GraphDataOf(document, AnalysisOfNode(document, node.GetIndex()))),
      m_document(document),
      m_analysis(AnalysisOfNode(document, node.GetIndex())),
      m_traceChoices(std::make_unique<OoTraceChoices>(m_graphData)) {
  if (!m_analysis) return;
  OoDesign& design = document.GetDesign();
  m_responseIndex = design.GetResponseIndex(m_analysis->GetResponseId());
  OoModelGraphData& data = *m_graphData;
  OoFloatArray reference;
  design.GetReferencePoint(reference, true);
  data.SetTraceReference(reference);
  // The default point of the factors tool: the response's own point, held
  // factors keeping the level they are held at.
  OoFactorSettings& settings = data.GetFactorSettings();
  const OoFloatArray& stored = m_analysis->GetReferencePoint();
  // A stored point of another length is ignored as a whole, and the settings then keep their own
  // reference levels.
  if (stored.size() == settings.referenceLevels.size())
    for (std::size_t i = 0; i < stored.size(); ++i)
      if (!settings.IsExcluded(static_cast<int>(i))) settings.referenceLevels[i] = stored[i];
  ComputePoeRanges();
  // This follows the setting of the trace reference above, so for mixture and combined designs the
  // reset has the last word.
  if (design.studyType == kStudyMixture || design.studyType == kStudyCombined) m_traceChoices->ResetTraceReference();
  // A graph the data holds for this model stays; a model changed since
  // opens on its own default graph.
  if (!data.HoldsGraphFor(m_analysis->GetUserModel()))
    data.ChooseModelDefaultGraph(m_analysis->GetUserModel(), m_analysis->GetAnalysisTraits());
  if (data.GetResponseId() != m_analysis->GetResponseId()) data.SetResponse(m_analysis->GetResponseId());
}

// The clone has a graph data object of its own but shares the document and the analysis, so two
// views of one response can stand on different graph types. The preparation done by the other
// constructor is not repeated, as the copied data already carries its results.
OoModelGraphView::OoModelGraphView(const OoModelGraphView& other, bool copy)
    : OoGraphsView(std::make_shared<OoModelGraphData>(*other.m_graphData)),
      m_document(other.m_document),
      m_responseIndex(other.m_responseIndex),
      m_analysis(other.m_analysis),
      // The copy's trace tool edits the copy's own graph.
      m_traceChoices(std::make_unique<OoTraceChoices>(m_graphData)) {
  (void)copy;
}

OoModelGraphView::~OoModelGraphView() {
  // Its own listener: no message of its going reaches it half destroyed.
  RemoveListener(this);
}

// Widens the stored ranges of the propagation of error to cover its values at the design points.
// An untransformed response needs just the range of the scale in force. A transformed one is
// evaluated twice, under scale mode 0 for the range on the transformed scale and under mode 1 for
// the other, and the previous mode is put back at the end because other code reads it too.
void OoModelGraphView::ComputePoeRanges() {
  const std::shared_ptr<OoPoeModel>& poe = m_graphData->GetPoeFunction();
  if (!poe || !poe->IsValid() || poe->IsEmpty()) return;
  const OoResponse* response = m_graphData->GetResponseInfo();
  const bool transformed = response != nullptr && response->GetTransform().kind != kTransformNone;
  const int previous = GetResponseScaleMode();
  // The range only grows: 2 to 5 meeting the values 1 and 7 becomes 1 to 7. Missing values are
  // skipped so that they cannot become an end of the range.
  const auto widen = [this, &poe](OoFloatRange& range) {
    for (const OoFloatArray& point : m_graphData->GetDesignPoints(false)) {
      const double value = poe->Evaluate(point);
      if (IsMissing(value)) continue;
      range.low = std::min(range.low, value);
      range.high = std::max(range.high, value);
    }
  };
  if (!transformed) {
    widen(m_graphData->GetPoeRange(previous == 0));
    return;
  }
  SetResponseScaleMode(0);
  OoFloatRange& onTransformed = m_graphData->GetPoeRange(true);
  widen(onTransformed);
  // For a transform that reverses order the ends trade places, so 2 to 5 is kept as low 5 and high
  // 2. This has to come after the widening, whose minimum and maximum work on low and high as they
  // are.
  if (response->GetTransform().ReversesOrder(onTransformed)) std::swap(onTransformed.low, onTransformed.high);
  SetResponseScaleMode(1);
  widen(m_graphData->GetPoeRange(false));
  SetResponseScaleMode(previous);
}

// The factors palette is dropped here before the base class closes the palettes, so the pointer
// does not outlast what it points to.
void OoModelGraphView::HideToolboxes() {
  m_factorsToolbox = nullptr;
  OoGraphsView::HideToolboxes();
}

// The gate for both the View menu items and the palettes. The null test comes first, so it may be
// asked of a view without an analysis.
bool OoModelGraphView::HasUsableModel() const {
  return m_analysis && !m_analysis->HasNoData() && m_analysis->IsModelReady();
}

// Each refusal fills in the reason except the first, where there is no analysis to speak of. The
// check may do real work: a response simulated from an equation is analysed here when its model
// function is absent or invalid.
bool OoModelGraphView::CanCreateWindow(std::string& reason) {
  if (!m_analysis) return false;
  if (m_analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    return false;
  }
  const bool simulated = m_analysis->IsSimulatedFromEquation();
  const std::shared_ptr<OoCompModel> function = m_analysis->GetModelFunction();
  // A simulated response can be fitted on the spot, while any other needs a model chosen by the
  // user and so ends with a message. When Analyze returns without throwing, the readiness test
  // below still decides.
  if (!m_analysis->HasModel() || (simulated && (!function || !function->IsValid()))) {
    if (!simulated) {
      reason = kNotAnalyzedReason;
      QueueMessage(kMsgSpecifyResponseModel);
      ShowQueuedError();
      return false;
    }
    try {
      m_analysis->Analyze(true);
    } catch (const std::runtime_error& error) {
      reason = error.what();
      return false;
    }
  }
  if (m_analysis->IsModelReady()) return true;
  reason = kNotAnalyzedReason;
  QueueMessage(kMsgModelNotAnalyzed);
  ShowQueuedError();
  return false;
}

OoPrintableWindow* OoModelGraphView::CreateWindow() {
  if (!m_analysis) return OoView::CreateWindow();
  OoDesign& design = m_document.GetDesign();
  // The analysis is fetched again by response index, so the window draws from what the document
  // holds now and not from what it held when the view was made. The graph data is refreshed from
  // it before the window receives the data.
  m_analysis = m_document.GetOrCreateAnalysis(design.GetResponseId(m_responseIndex));
  m_graphData->RefreshFromAnalysis(*m_analysis);
  auto* window = new OoModelGraphWindow(GetHostPane(), m_graphData, m_analysis->GetDiagGraphData(), &design,
                                        m_analysis->GetResponseData());
  window->AddListener(this);
  if (window->GetHolder() != nullptr) window->GetHolder()->AddListener(this);
  return window;
}

OoView* OoModelGraphView::Clone() { return new OoModelGraphView(*this, true); }

// Propagation of error can be chosen only with a valid function, and not on the predicted versus
// actual graph. The answer depends on the current graph method, so it is worked out again for each
// command and each menu build.
void OoModelGraphView::UpdatePoeAllowed() {
  const std::shared_ptr<OoPoeModel>& poe = m_graphData->GetPoeFunction();
  m_graphData->GetOptions().poeChoiceEnabled =
      poe && poe->IsValid() && m_graphData->GetGraphMethod() != kGraphPredVsActual ? 1 : 0;
}

void OoModelGraphView::HandleCommand(const OoPropertyKey& key) {
  if (!m_graphData) return;
  UpdatePoeAllowed();
  // The preference is stored before the base class acts on the command, so a graph window made
  // from then on reads the new setting.
  if (key == OoPropertyKey(kShowLegend, 0)) GetGraphPrefs().SetGraphLegend(m_legend != 0);
  OoGraphsView::HandleCommand(key);
}

// This can only take refreshes away from those the base class asks for. Showing or hiding a
// palette leaves the graph as it is, so those keys need none; the legend key is not among them,
// since the legend is part of the graph window.
bool OoModelGraphView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (!OoView::NeedsRefreshAfter(key)) return false;
  if (key == OoPropertyKey(kRotationControl, "angt") || key == OoPropertyKey(kRotationControl, "angp")) return false;
  if (key.id == 5277 && PasteInProgress) return false;
  switch (key.id) {
    case kShowTraceChoices:
    case kShowRotation:
    case kShowFactorsTool:
    case kShowCrosshairs:
    case kShowGraphsTool:
      return false;
    default:
      return true;
  }
}

// Counts the factors that are free to vary on a graph; held and excluded ones do not count. The
// menu conditions rest on these numbers, so a design of four factors with one held offers the
// graphs of three.
OoModelGraphView::FactorCounts OoModelGraphView::CountFactors() const {
  FactorCounts counts;
  const OoDesign& design = m_document.GetDesign();
  const OoFactorSettings& settings = m_graphData->GetFactorSettings();
  std::map<int, int> perGroup;
  for (int i = 0; i < design.GetFactorCount(); ++i) {
    const OoFactor* factor = design.GetFactor(i);
    if (factor == nullptr || factor->IsHeldConstant() || settings.IsExcluded(i)) continue;
    if (factor->IsMixture()) {
      ++counts.mixture;
      ++perGroup[design.GetMixtureGroupOf(i)];
    } else if (factor->IsCategoric()) {
      ++counts.categoric;
    } else {
      ++counts.numeric;
    }
  }
  counts.process = counts.categoric + counts.numeric;
  // Without separate mixture groups all components form one group. With them the largest group
  // counts, because the axes of a triangular plot come from a single group: groups of three and
  // two components give mixture 5 but largestGroup 3.
  counts.largestGroup = counts.mixture;
  if (design.HasMixtureGroups() && !design.GetMixtureGroup(0).totalIsFactor) {
    counts.largestGroup = 0;
    for (const auto& [group, count] : perGroup)
      if (group >= 0) counts.largestGroup = std::max(counts.largestGroup, count);
  }
  return counts;
}

// Needs an analysis, which AddViewMenuItems has checked before calling. Besides answering, it
// changes the graph data: the LSD bars are switched off when the standard error is not offered or
// no response is set.
bool OoModelGraphView::OffersStandardError() {
  OoModelGraphData& data = *m_graphData;
  bool offered = false;
  const std::shared_ptr<OoCompModelStdError> model = m_analysis->GetStdErrorModel();
  if (!m_analysis->IsSimulatedFromEquation() && model && model->IsValid() &&
      !(model->GetSigma() < kSmallestGraphSigma)) {
    if (data.GetResponseInfo() == nullptr) throw std::runtime_error("(Data->mResponseInfo == NULL)");
    // The model row at the held levels; "Model is empty." passes on.
    OoFloatArray row;
    model->GetModelSpace().ModelRow(model->GetModel(), data.GetFactorSettings().levels, row);
    const OoPredictionEvaluator& evaluator = m_analysis->GetPredictionEvaluator();
    // The row has one entry per model term, and the evaluator must have a column for each: seven
    // terms against six columns are not offered.
    offered = static_cast<int>(row.size()) <= evaluator.GetColumnCount();
  }
  if (!offered || data.GetResponseId() == -1) data.SetIntervalDisplayFlag(kIntervalLSDBars, false);
  return offered;
}

// Builds the menu items, the Graphs Tool choices and the help texts side by side. Help is found by
// an item's position, so each item added must push its text in the same order, or later items show
// the wrong help.
void OoModelGraphView::AddViewMenuItems(OoMenu& menu) {
  OoModelGraphData& data = *m_graphData;
  OoModelGraphOptions& options = data.GetOptions();
  const FactorCounts counts = CountFactors();
  const int M = counts.mixture;
  const int P = counts.process;
  const int C = counts.categoric;
  const int N = counts.numeric;
  const int G = counts.largestGroup;
  // Set before the early return below, so the linked groups get a current state even when there is
  // no usable model.
  options.methodChoicesEnabled = N + C > 0 ? 1 : 0;
  AddListener(this);
  m_graphChoices.Clear();
  m_helpTexts.clear();
  if (!HasUsableModel()) {
    options.poeChoiceEnabled = 0;
    return;
  }
  UpdatePoeAllowed();
  const OoResponse* response = data.GetResponseInfo();
  const bool transformedOnOriginal =
      GetResponseScaleMode() == 1 && response != nullptr && response->GetTransform().kind != kTransformNone;
  options.stdErrorChoiceEnabled = transformedOnOriginal || data.GetGraphMethod() == kGraphPredVsActual ? 0 : 1;
  // A kind that has just become unavailable falls back to the prediction before the radio items
  // are made, so the menu does not open on a greyed choice.
  if ((data.GetResponseKind() == kShowStdError && options.stdErrorChoiceEnabled == 0) ||
      (data.GetResponseKind() == kShowPoe && options.poeChoiceEnabled == 0))
    data.SetResponseKind(kShowPrediction);

  const auto radio = [&](int group, const char* text, int value, const char* help) {
    menu.AddRadioItem(group, text, value);
    m_helpTexts.push_back(help);
  };
  radio(kModelKindGroup, "&Model", kShowPrediction, "Use to create graphs of interactions");
  if (OffersStandardError())
    radio(kStdErrorKindGroup, "Standard &Error", kShowStdError, "Use to create graph of standard error");
  radio(kPoeKindGroup, "&Propagation of Error", kShowPoe, "Use to create Propagation of error graph");
  menu.AddSeparator();

  const OoDesign& design = m_document.GetDesign();
  const bool groups = design.HasMixtureGroups();
  const bool hasFactors = design.GetFactorCount() > 0;
  const bool simulated = m_analysis->IsSimulatedFromEquation();
  // A contour needs two free axes of one sort: three components in one group, two numeric factors
  // or two categoric ones. One numeric and one categoric factor are not enough.
  const bool contour = G > 2 || N > 1 || C > 1;
  // Looks at all factors of the design, held ones included, unlike the counts above. A single
  // factor with three levels removes the cube.
  bool twoLevels = true;
  for (int i = 0; i < design.GetFactorCount(); ++i)
    if (design.GetFactor(i)->GetLevelCount() > 2) twoLevels = false;
  // A graph type passes two gates, its own condition and the menu's check against the factor
  // counts. Only when both let it through do the palette button and the help text follow, which
  // keeps the three lists in step.
  const auto graphType = [&](bool condition, int group, const char* text, int method, const char* label, int icon,
                             const char* help, bool numericOnly) {
    if (!condition) return;
    if (!menu.AddItemIfAllowed(M, numericOnly ? N : P, group, text, method)) return;
    m_graphChoices.Add(label, CommandOfMethod(method), icon, false);
    m_helpTexts.push_back(help);
  };
  graphType(
      G > 2, kGraphTypeGroup, "&Trace", kGraphTrace, "Trace", 3443,
      P > 1 ? "Use to choose mixture factors to plot on other graphs" : "Use to choose factors to plot on other graphs",
      false);
  // As P is C plus N, C below P means at least one numeric factor. Two categoric factors alone get
  // no perturbation graph, while one categoric and one numeric do.
  graphType(P > 1 && C<P, kGraphTypeGroup, "P&erturbation", kGraphPerturbation, "Perturbation", 3444, M> 2
                ? "Use to choose process factors to plot on other graphs"
                : "Use to choose factors to plot on other graphs",
            false);
  graphType(true, kProcessGraphGroup, "&One Factor", kGraphOneFactor, "One Factor", 3439,
            "Creates one factor plot of response", false);
  graphType(true, kAllFactorsGraphGroup, "&All Factors", kGraphAllFactors, "All Factors", 3449,
            "Creates one factor plot of response for each factor", false);
  graphType(true, kSampleGraphGroup, "&Simple Sample", kGraphSimpleSample, "Simple Sample", 3501,
            "Creates simple sample plot", false);
  graphType(M > 1, kGraphTypeGroup, "T&wo Component Mix", kGraphTwoFactorMix, "Two Component", 3445,
            "Creates two component mix graph of response", false);
  graphType(true, kProcessGraphGroup, "&Interaction", kGraphInteraction, "Interaction", 3435,
            "Creates plot of interactions", false);
  graphType(contour, kGraphTypeGroup, "&Contour", kGraphContour, "Contour", 3431, "Creates contour plot of response",
            false);
  // Three design factors with G at 3 and no groups mean that every factor is a free mixture
  // component.
  graphType(contour && G == 3 && !groups && design.GetFactorCount() == 3, kGraphTypeGroup, "&Real Contour",
            kGraphRealContour, "Real Contour", 3507, "Creates contour plot of response in reals with a fixed range",
            false);
  graphType(groups, kGraphTypeGroup, "Contour &Mix-Mix", kGraphCombinedMix, "Mix-Mix", 3436,
            "Creates mix mix contour plot for Combined Mix-Process", false);
  // The mix-process graphs need a numeric process factor, so N is tested here and also passed to
  // the menu's check in place of P.
  graphType(M > 1 && N > 0, kGraphTypeGroup, "Contour Mix-P&rocess", kGraphContourMixProc, "Mix-Process", 3437,
            "Creates mix by process contour graph of response", true);
  graphType(!simulated && hasFactors, kGraphTypeGroup, "Pred. vs. &Actual", kGraphPredVsActual, "Pred. vs. &Actual",
            3447, "Creates graph of differences between actual response and predicted response", false);
  // G never exceeds M, so this admits the same designs as the contour condition.
  graphType((M > 2 && G > 2) || N > 1 || C > 1, kGraphTypeGroup, "&3D Surface", kGraph3D, "3D Surface", 3429,
            "Creates 3D plot of response", false);
  graphType(groups, kGraphTypeGroup, "3&D Surface Mix-Mix", kGraph3DMixMix, "3D Mix-Mix", 3446,
            "Creates mix mix 3D plot of response", false);
  graphType(M > 1 && N > 0, kGraphTypeGroup, "3D &Surface Mix-Process", kGraph3DMixMixProc, "3D Mix-Process", 3428,
            "Creates 3D mix-mix by process contour graph of response", true);
  graphType(twoLevels, kCubeGraphGroup, "C&ube", kGraphCube, "Cube", 3448, "Creates cube plot", false);

  menu.AddSeparator();
  // The trace tool goes by M while the trace graph goes by G: two separate groups of two
  // components give M 4 and G 2, so the tool's item appears without the graph.
  AddToolWindowItems(menu, kToolKeys, M > 2, true);
  AddPopOutItems(menu);
  // This must come last, when the choices and the pop-out button are all in place to be counted.
  HideLoneGraphsTool();
}

// The links hold addresses of fields inside the graph data and its options, so that object has to
// stay alive as long as the links do.
void OoModelGraphView::LinkValues() {
  OoGraphsView::LinkValues();
  OoModelGraphData& data = *m_graphData;
  OoModelGraphOptions& options = data.GetOptions();
  constexpr std::int32_t kValue = 0;
  constexpr std::int32_t kEnabled = PropertyTag("enab");
  const auto link = [this](int id, std::int32_t tag, int* field) { LinkValue(OoPropertyKey(id, tag), OoLink(field)); };
  // The three kinds are separate menu groups, so each can be greyed by itself, yet they share one
  // field and therefore act as a single choice. The graph type groups below do the same with the
  // graph method.
  for (const int key : {kModelKindGroup, kStdErrorKindGroup, kPoeKindGroup})
    link(key, kValue, &data.ResponseKindField());
  link(kStdErrorKindGroup, kEnabled, &options.stdErrorChoiceEnabled);
  link(kPoeKindGroup, kEnabled, &options.poeChoiceEnabled);
  for (const int key : {kGraphTypeGroup, kProcessGraphGroup, kSampleGraphGroup, kAllFactorsGraphGroup, kCubeGraphGroup})
    link(key, kValue, &data.GraphMethodField());
  link(kProcessGraphGroup, kEnabled, &options.methodChoicesEnabled);
  link(kCubeGraphGroup, kEnabled, &options.methodChoicesEnabled);
  LinkToolWindows(kToolKeys);
}

void OoModelGraphView::OnMessage(std::uint16_t id, void* parameter) { PassMessageOn(id, parameter); }

// A second call does nothing while palettes exist, and without a usable model none are made. A
// design without factors stops after the base class's part, as the remaining tools all work on
// factors or on their graphs.
void OoModelGraphView::CreateToolboxes() {
  if (!GetToolboxes().empty() || !HasUsableModel()) return;
  OoGraphsView::CreateToolboxes();
  OoDesign& design = m_document.GetDesign();
  if (design.GetFactorCount() == 0) return;
  wxWindow* host = GetHostPane();
  AddTraceToolbox(host, kTraceGraphToolId, design, *m_traceChoices);
  AddRotationToolbox(host, kRotationToolId);
  // The graph data's own design is preferred, since the tool edits that data's factor settings;
  // the document's design serves when it has none.
  OoDesign* graphDesign = m_graphData->GetDesign() != nullptr ? m_graphData->GetDesign() : &design;
  m_factorsToolbox = AddFactorsToolbox(host, *graphDesign);
  AddCrosshairsToolbox(host, kCrosshairsToolId);
}

// The caller receives a view even for a node without an analysis, so CanCreateWindow has to be
// asked before a window is made.
OoView* NewModelGraphView(OoDocument& document, OoNodeId node) { return new OoModelGraphView(document, node); }
