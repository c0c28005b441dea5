/*
 * Connects the diagnostics choices of one response to the menu, the palette and the window that
 * shows the result. LinkValues ties controls to fields of the view and of the graph data, and
 * HandleCommand then works from the values already in those fields. CreateWindow reads the outcome
 * and builds either a graph window or the report grid. The graph data is normally the one held by
 * the analysis, so choices made here remain there after the view is gone. List positions, graph
 * types and sort codes are different numberings, and much of the code converts between them.
 */
#include "ui/views/analysis/diagnostics/OoDiagnosticsView.h"

#include "analysis/response/FillCaseDiagnostics.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/vocabulary/EnumerationVocabularies.h"
#include "factors/factor/FactorLetters.h"
#include "factors/factor/OoFactor.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/values/MissingValues.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/analysis/OoDiagnosticsReport.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/views/analysis/NoDataReason.h"
#include "ui/views/analysis/diagnostics/OoDiagDialog.h"
#include "ui/views/analysis/diagnostics/OoDiagReportGridView.h"
#include "ui/views/analysis/diagnostics/OoDiagnosticsWindow.h"

#include <stdexcept>
#include <utility>

namespace {

constexpr int kMsgModelNotAnalyzed = 147;
constexpr int kToolPageFront = 3227;
constexpr int kPopOutCommand = 32684;
constexpr int kToolbarCommand = 0xE800;
constexpr int kStatusBarCommand = 0xE801;
constexpr int kReportGridId = 101;

bool UseAdjustedModel() { return GetMathPrefs().GetFlag(OoMathPrefs::kUseAdjustedModel); }

// Set 0 is the model that the adjusted-model preference selects and set 1 is the other one;
// flagSet says which of the two applies to the current choice.
const OoDiagGraphData::SetFlags& FlagsInUse(const OoDiagGraphData& data) {
  return data.flagSet == 0 ? data.firstFlags : data.secondFlags;
}

// Builds the item text that the list controls are linked to, in the same form as "Ratio|Trace". No
// separator is added at the ends, and an empty vector gives an empty text.
std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += "|";
    text += items[i];
  }
  return text;
}

}  // namespace

// Falls back to empty graph data when the analysis is absent or has none, so m_data is never null
// and the other methods use it unchecked. FindSortPosition comes last because it needs both the
// offered columns and the preferred column.
OoDiagnosticsView::OoDiagnosticsView(OoDocument& document, int responseIndex)
    : m_document(document), m_responseIndex(responseIndex) {
  if (const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis()) m_data = analysis->GetDiagGraphData();
  if (!m_data) m_data = std::make_shared<OoDiagGraphData>();
  ResetChoices(true);
  BuildSortColumns();
  const OoGeneralPrefs& prefs = GetGeneralPrefs();
  // The preference stores the column by its name, not its code, so it is parsed here and written
  // back with ResidualKindName in HandleCommand.
  m_sortColumn = ParseResidualKind(prefs.GetText(OoGeneralPrefs::kDiagnosticsSortColumn));
  m_ascending = prefs.GetInt(OoGeneralPrefs::kDiagnosticsSortAscending) != 0 ? 1 : 0;
  // m_descending is the position in "Ascending|Descending", so 0 means ascending. It must stay the
  // opposite of m_ascending.
  m_descending = m_ascending != 0 ? 0 : 1;
  FindSortPosition();
}

// Copies the graph data object itself, so choosing another graph in the copy leaves the source
// view's choice alone. The palette, the report and the list texts are not taken over; they start
// empty and are made again for the copy. ResetChoices(false) keeps the copied graph and only
// derives the fields that depend on it.
OoDiagnosticsView::OoDiagnosticsView(const OoDiagnosticsView& other, bool copy)
    : m_document(other.m_document),
      m_responseIndex(other.m_responseIndex),
      m_data(std::make_shared<OoDiagGraphData>(*other.m_data)),
      m_sortColumns(other.m_sortColumns),
      m_sortPosition(other.m_sortPosition),
      m_descending(other.m_descending),
      m_sortColumn(other.m_sortColumn),
      m_ascending(other.m_ascending),
      m_cellBorders(other.m_cellBorders),
      m_copy(copy) {
  ResetChoices(false);
}

OoDiagnosticsView::~OoDiagnosticsView() = default;

// Gives null when the response index is outside the design, so callers have to test the result.
std::shared_ptr<OoAnalysisData> OoDiagnosticsView::GetAnalysis() const {
  OoDesign& design = m_document.GetDesign();
  if (m_responseIndex < 0 || m_responseIndex >= design.GetResponseCount()) return nullptr;
  return m_document.GetOrCreateAnalysis(design.GetResponseId(m_responseIndex));
}

bool OoDiagnosticsView::Analyzable() const {
  const OoDesign& design = m_document.GetDesign();
  if (m_responseIndex < 0 || m_responseIndex >= design.GetResponseCount()) return false;
  return m_document.IsResponseAnalyzable(design.GetResponseId(m_responseIndex));
}

// Brings the view's fields and both list positions in line with the graph data. It has to run
// again whenever the data is refreshed, since the available sets and residuals may then differ.
void OoDiagnosticsView::ResetChoices(bool reset) {
  OoDiagGraphData& data = *m_data;
  if (reset) {
    data.chosenSet = data.hasSecondSet ? 1 : 0;
    // With a second set the adjusted model is chosen first. If the preference is off, that model
    // is in set 1, so flagSet is 1; if the preference is on, it is in set 0 and flagSet is 0.
    data.flagSet = data.chosenSet == 1 && !UseAdjustedModel() ? 1 : 0;
    const bool residuals = data.HasResiduals();
    // Without residuals there is nothing to plot, so the report is the starting choice.
    data.SetGraphType(residuals ? kDiagNormalProb : kDiagCaseStatistics);
    data.residualListActive = residuals ? 1 : 0;
  }
  m_shownGraph = data.GetShownGraphType();
  // Types up to kDiagResVsFactor belong to the residual list and higher ones to the influence
  // list. The list that does not own the shown graph gets a default: its first entry for
  // residuals, Cook's distance for influence.
  if (m_shownGraph > kDiagResVsFactor) {
    data.residualListPos = 0;
    data.influenceListPos = OoDiagGraphData::PositionOfGraphType(m_shownGraph);
  } else {
    data.residualListPos = OoDiagGraphData::PositionOfGraphType(m_shownGraph);
    data.influenceListPos = OoDiagGraphData::PositionOfGraphType(kDiagCooksDistance);
  }
  m_residualKind = data.GetEffectiveResidualKind();
}

// The order here is the order of the sort list, and it differs from the codes. Without the extra
// statistic the list is 0 to 6, 8, 7, 10, so position 7 means code 8. With it, code 9 comes at
// position 8 and code 7 moves to position 9.
void OoDiagnosticsView::BuildSortColumns() {
  m_sortColumns.clear();
  for (const int code : {0, 1, 2, 3, 4, 5, 6, 8}) m_sortColumns.push_back(code);
  if (m_data->hasExtraStatistic) m_sortColumns.push_back(9);
  m_sortColumns.push_back(7);
  m_sortColumns.push_back(10);
}

// A remembered column may not be on offer, for example code 9 when there is no extra statistic.
// The position then stays -1, which HandleCommand tests before indexing.
void OoDiagnosticsView::FindSortPosition() {
  m_sortPosition = -1;
  for (std::size_t i = 0; i < m_sortColumns.size(); ++i)
    if (m_sortColumns[i] == m_sortColumn) m_sortPosition = static_cast<int>(i);
}

// Collects the terms that can be picked for the DFBETAS graph. The list is emptied first, so it
// stays empty when there is no analysis; the omitted flag is then left as it was.
void OoDiagnosticsView::RebuildDfbetasTerms() {
  m_dfbetasTerms = OoUserModel();
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  if (!analysis) return;
  const OoDesign& design = m_document.GetDesign();
  const OoUserModel& model = analysis->GetUserModel();
  bool omitted = false;
  for (const OoModelTerm& term : model.terms) {
    bool manyColumns = false;
    // One factor with several degrees of freedom is enough to drop a term. If A has 2 and B has 1,
    // both A and AB are left out and B stays.
    for (int i = 0; i < design.GetFactorCount(); ++i)
      if (term.UsesFactor(i) && design.GetFactor(i)->GetDegreesOfFreedom() > 1) manyColumns = true;
    if (manyColumns)
      omitted = true;
    else
      m_dfbetasTerms.terms.push_back(term);
  }
  m_data->multiDfTerms = omitted;
}

// Checks that there is something to show and computes the diagnostics on first need. Without an
// analysis it fails and leaves reason untouched.
bool OoDiagnosticsView::CanCreateWindow(std::string& reason) {
  const std::shared_ptr<OoAnalysisData> analysis = GetAnalysis();
  if (!analysis) return false;
  if (analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    return false;
  }
  if (!analysis->IsModelReady()) {
    // The message is shown here through the error queue, and reason goes back empty.
    QueueMessage(kMsgModelNotAnalyzed);
    ShowQueuedError();
    reason.clear();
    return false;
  }
  // The order matters: the statistics are filled in the analysis, then both sets are handed to the
  // graph data, and only then can the choices be derived from them. This path starts the choices
  // afresh, so an earlier graph choice is dropped.
  if (!analysis->HasDiagnostics()) {
    FillCaseDiagnostics(*analysis);
    m_data->Refresh(analysis->GetCaseDiagnostics(false), analysis->GetCaseDiagnostics(true));
    ResetChoices(true);
  }
  return true;
}

// Chooses the window from m_shownGraph. A response that cannot be analysed, or a report that
// cannot be made, gets the base class's window instead.
OoPrintableWindow* OoDiagnosticsView::CreateWindow() {
  if (!Analyzable()) return OoView::CreateWindow();
  m_data->SetViewKind(kGraphViewDiagnostics);
  if (m_shownGraph != kDiagCaseStatistics) return new OoDiagnosticsWindow(GetHostPane(), m_data);
  // The residual limits come from the axis of the residuals against factor graph. The axis vector
  // may be shorter than that index, and the limits are then passed as missing.
  const OoFloatRange limits = m_data->yAxes.size() > kDiagResVsFactor ? m_data->yAxes[kDiagResVsFactor].range
                                                                      : OoFloatRange{kMissingValue, kMissingValue};
  // Same test as for flagSet: true when the chosen model is not the one the preference selects.
  // Adjusted chosen with the preference off gives true; with the preference on it gives false.
  const bool alternative = m_data->hasSecondSet && (m_data->chosenSet != 0) != UseAdjustedModel();
  m_report = CreateDiagnosticsReport(GetAnalysis(), &m_document.GetDesign(), limits, alternative);
  if (!m_report) return OoView::CreateWindow();
  // The grid and the view share the report, so rows highlighted in the grid are also seen through
  // GetReport.
  auto* grid = new OoDiagReportGridView(GetHostPane(), kReportGridId, m_report);
  m_data->influenceListPos = OoDiagGraphData::PositionOfGraphType(kDiagCaseStatistics);
  grid->PutPrintOption(m_cellBorders != 0 ? 1 : 0);
  return grid;
}

OoView* OoDiagnosticsView::Clone() {
  const OoWaitCursor wait;
  return new OoDiagnosticsView(*this, true);
}

// Runs after the linked control has stored its new value, so most cases pass on a field instead of
// reading anything from the key. Cases that only change the view's own state leave the graph type
// alone.
void OoDiagnosticsView::HandleCommand(const OoPropertyKey& key) {
  OoDiagGraphData& data = *m_data;
  const auto graph = [&data](int type) { data.SetGraphType(type); };
  switch (key.id) {
    case kDiagResidualList:
    case kDiagResidualGroup:
      data.residualKind = m_residualKind;
      break;
    // These ids cannot be turned into graph types by subtraction: 106 is type 0, but 110 is
    // Box-Cox, which is type 5 in the View menu. 113 and 114 are also in the reverse order of
    // their types.
    case 106:
      graph(kDiagNormalProb);
      break;
    case 107:
      graph(kDiagResVsPred);
      break;
    case 108:
      graph(kDiagResVsRun);
      break;
    case 109:
      graph(kDiagActualVsPred);
      break;
    case 110:
      graph(kDiagBoxCox);
      break;
    case 111:
      graph(kDiagResVsFactor);
      break;
    case 114:
      graph(kDiagCooksDistance);
      break;
    case 113:
      graph(kDiagLeverage);
      break;
    case 115:
      graph(kDiagRunsVsDFFITS);
      break;
    case kDiagDfbetasButton:
      graph(kDiagRunsVsDFBETAS);
      break;
    case kDiagReportButton:
      graph(kDiagCaseStatistics);
      break;
    case kDiagCovarianceButton:
      // The choice is the position in "Ratio|Trace", so 1 is the trace.
      graph(data.covarianceChoice == 1 ? kDiagCovarianceTrace : kDiagCovarianceRatio);
      break;
    case kDiagTermList: {
      // A negative position counts as the first term. With an empty term list the previous term is
      // kept.
      const int index = m_dfbetasIndex < 1 ? 0 : m_dfbetasIndex;
      if (index < static_cast<int>(m_dfbetasTerms.terms.size()))
        data.dfbetasTerm = m_dfbetasTerms.terms[static_cast<std::size_t>(index)];
      break;
    }
    case kDiagSortColumnList:
      if (m_sortPosition >= 0 && m_sortPosition < static_cast<int>(m_sortColumns.size())) {
        // Turns the list position into a sort code before saving, for example position 7 into code
        // 8. A position outside the list changes neither the column nor the preference.
        m_sortColumn = m_sortColumns[static_cast<std::size_t>(m_sortPosition)];
        GetGeneralPrefs().SetValue(OoGeneralPrefs::kDiagnosticsSortColumn, OoValue(ResidualKindName(m_sortColumn)));
        SaveRememberedOptions(GetGeneralPrefs());
      }
      break;
    case kDiagSortDirectionList:
      // The list has changed m_descending, so m_ascending is derived from it again; the preference
      // stores the ascending form.
      m_ascending = m_descending != 0 ? 0 : 1;
      GetGeneralPrefs().SetValue(OoGeneralPrefs::kDiagnosticsSortAscending, OoValue(m_ascending));
      SaveRememberedOptions(GetGeneralPrefs());
      break;
    case kDiagClearPoints:
      if (m_shownGraph != kDiagBoxCox) {
        OoDesign& design = m_document.GetDesign();
        const int id = design.GetResponseId(m_responseIndex);
        for (int run = 0; run < design.GetRunCount(); ++run)
          if (design.IsRunHighlighted(run, id)) design.SetRunHighlighted(run, false);
        // Index 10 holds the highlighted point, and -1 means none. OoDiagnosticsWindow writes the
        // clicked point's index to the same place.
        data.viewValues[10] = -1;
      }
      break;
    case kDiagModelGroup:
      if (data.hasSecondSet) {
        // chosenSet is what the user picked (0 unadjusted, 1 adjusted), while flagSet is where
        // that model is stored. With the preference on, picking unadjusted gives 1 and picking
        // adjusted gives 0. The axes are reset because the values now come from the other set.
        data.flagSet = (data.chosenSet != 0) != UseAdjustedModel() ? 1 : 0;
        data.ResetAxes();
      }
      data.residualKind = m_residualKind;
      break;
    // The menu has written the new type straight into m_shownGraph, so the graph data, its list
    // position and the active list still have to follow.
    case kDiagGraphGroup: {
      graph(m_shownGraph);
      const int position = OoDiagGraphData::PositionOfGraphType(m_shownGraph);
      const bool influence = m_shownGraph > kDiagResVsFactor;
      if (influence)
        data.influenceListPos = position;
      else
        data.residualListPos = position;
      data.residualListActive = influence ? 0 : 1;
      // Page 0 is the residual page and page 1 the influence page, in the order CreateToolboxes
      // adds them. The palette may be hidden, hence the null test.
      if (m_toolbox != nullptr && m_toolbox->GetPageCount() > 1) m_toolbox->SelectPage(influence ? 1 : 0);
      break;
    }
    case kDiagShowGuideLine:
      // The link has already switched the flag in the graph data; this only makes the setting
      // last.
      GetGraphPrefs().SetValue(OoGraphPrefs::kShowNormalGuideLine, OoValue(data.showGuideLine));
      SaveRememberedOptions(GetGraphPrefs());
      break;
    case kDiagShowLegend:
      GetGraphPrefs().SetGraphLegend(m_legend != 0);
      break;
    case kDiagShowLimitLabels:
      data.showValueLabels = m_limitLabels != 0;
      break;
    case kPopOutCommand:
      PostToMainFrame(MsgCommand, kPopOutCommand, 0);
      break;
    default:
      break;
  }
  // Reads the type back from the data, because that is what decides the next window and the marked
  // menu item. Without this, the buttons would change the data while the view kept the old graph.
  m_shownGraph = data.GetShownGraphType();
}

bool OoDiagnosticsView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (key.id == kToolPageFront) return true;
  return OoView::NeedsRefreshAfter(key);
}

bool OoDiagnosticsView::WantsBackgroundErased() { return m_shownGraph == kDiagCaseStatistics; }

bool OoDiagnosticsView::Deactivate(bool leaving) {
  // The graph data can outlive this view, so a highlighted point left in it would appear again in
  // the next view of the response.
  m_data->viewValues[10] = -1;
  return OoView::Deactivate(leaving);
}

// Fills the View menu and, alongside it, the help texts that GetHelpMessage looks up by position.
// Radio and check items must go through the two local helpers: an item added directly to the menu
// would get no text, and one text too many or too few shifts the help of all later items.
void OoDiagnosticsView::AddViewMenuItems(OoMenu& menu) {
  m_helpTexts.clear();
  if (!Analyzable()) return;
  const OoDiagGraphData& data = *m_data;
  const bool residuals = data.HasResiduals();
  const bool external = FlagsInUse(data).external;
  const auto radio = [&](int group, const char* text, int value, const char* help) {
    menu.AddRadioItem(group, text, value);
    m_helpTexts.push_back(help);
  };
  const auto check = [&](int key, const char* text, const char* help) {
    menu.AddCheckItem(key, text);
    m_helpTexts.push_back(help);
  };
  if (data.hasSecondSet) {
    radio(kDiagModelGroup, "Unadjusted &Model", 0, "Show plots using model not adjusted for curvature");
    radio(kDiagModelGroup, "Ad&justed Model", 1, "Show plots using model adjusted for curvature");
    menu.AddSeparator();
  }
  if (residuals) {
    radio(kDiagResidualGroup, "&Residuals", 0, "Show plots using real residual values");
    radio(kDiagResidualGroup, "&Internally Studentized Residuals", 1,
          "Show plots using internally studentized residual values");
    // Offered only when the set in use has externally studentized values. Its value 2 matches the
    // third entry of the residual list.
    if (external)
      radio(kDiagResidualGroup, "&Externally Studentized Residuals", 2,
            "Show plots using externally studentized residual values");
    menu.AddSeparator();
    // The values in this group are graph types, since the group is linked to m_shownGraph. They
    // therefore have gaps: 4, 11 and 13 are not offered here.
    radio(kDiagGraphGroup, "&Normal Probability", 0, "Use to verifiy normal distribution of residuals");
    radio(kDiagGraphGroup, "Residuals vs &Predicted", 1, "Use to verifiy constant variance of residuals");
    radio(kDiagGraphGroup, "Residuals vs R&un", 2, "Use to detect time-based effect on residuals");
    radio(kDiagGraphGroup, "P&redicted vs Actual", 3,
          "Use to analyze difference between actual response and predicted response");
    radio(kDiagGraphGroup, "B&ox-Cox Graph", 5, "Use to determine appropriate power law transformation");
    if (data.hasFactors) {
      radio(kDiagGraphGroup, "Residuals vs &Factor", 6, "Use to detect residual variance dependent on a factor");
      radio(kDiagGraphGroup, "&Cook's Distance", 7, "Use to detect abnormal points");
      radio(kDiagGraphGroup, "&Leverage", 8, "Use to detect high leverage points");
      radio(kDiagGraphGroup, "Runs vs DFF&ITS", 9, "Use to check influence of observations on predicted values");
      if (data.randomModel)
        radio(kDiagGraphGroup, "Runs vs Covariance", 12,
              "Use to check influence of observations on regression coefficients");
      else
        radio(kDiagGraphGroup, "Runs vs DF&BETAS", 10,
              "Use to check influence of observations on regression coefficients");
    }
  }
  // Stands outside the residuals block, so the report can be reached even when there is no graph
  // to choose.
  radio(kDiagGraphGroup, "C&ase Statistics Report", 14, "Use to view all case statistics at once in report format");
  menu.AddSeparator();
  if (residuals) {
    check(kDiagShowTool, "Show &Diagnostics Tool", "Shows/hides tool box");
    check(kDiagShowLegend, "Show Le&gend", "Shows/hides legend on graphs");
    check(kDiagShowGuideLine, "S&how Guide Line", "Shows/hides guide line onn Normal Probability plot");
    check(kDiagShowLimitLabels, "Show Limit Labels", "Shows/hides limit labels on graphs");
  }
  check(kDiagShowCellBorders, "Sho&w Cell Borders", "Shows/hides grid lines on report");
  if (ShowsBarItems()) {
    menu.AddSeparator();
    // Plain commands add no help text. The pop-out command is recognised by its id in
    // GetHelpMessage.
    menu.AddCommand(kPopOutCommand, "Pop out &View");
    menu.AddSeparator();
    menu.AddCommand(kToolbarCommand, "&Toolbar");
    menu.AddCommand(kStatusBarCommand, "&Status Bar");
  }
}

std::string OoDiagnosticsView::GetHelpMessage(int index) {
  if (index == kPopOutCommand) return "Copies the current view to a separate window";
  // Item numbers start at 1000 and count only items that have a help text. With two model variants
  // in the menu, 1000 and 1001 are those and 1002 is the text for "&Residuals". The lookup relies
  // on the menu having been built for the current state.
  const int position = index - 1000;
  if (position >= 0 && position < static_cast<int>(m_helpTexts.size()))
    return m_helpTexts[static_cast<std::size_t>(position)];
  return "Missing help message";
}

void OoDiagnosticsView::HideToolboxes() {
  // Cleared before the base class closes the palettes, so that HandleCommand cannot select a page
  // on a closed one.
  m_toolbox = nullptr;
  OoView::HideToolboxes();
}

// Does nothing when palettes already exist, so repeated calls do not add a second one. Without
// residuals there is no palette, as only the report can be shown.
void OoDiagnosticsView::CreateToolboxes() {
  if (!GetToolboxes().empty() || !Analyzable() || !m_data->HasResiduals()) return;
  m_toolbox = CreateToolbox(GetHostPane(), kDiagnosticsToolId, "Diagnostics Tool");
  if (m_toolbox == nullptr) return;
  const bool popOut = m_copy || IsPopOut();
  // The page order is fixed: HandleCommand selects page 0 for residual graphs and page 1 for
  // influence graphs.
  m_toolbox->AddPage(new OoDiagDialog(GetHostPane(), *m_data, true, popOut), "Diagnostics");
  m_toolbox->AddPage(new OoDiagDialog(GetHostPane(), *m_data, false, popOut), "Influence");
  AddToolbox(m_toolbox);
}

void OoDiagnosticsView::BuildListTexts() {
  const OoDesign& design = m_document.GetDesign();
  const int id = design.GetResponseId(m_responseIndex);
  std::vector<std::string> factors;
  // Block and Group come before the factors and shift their positions. With both present, the
  // first factor is at position 2; with neither, at 0. A single block is not listed.
  if (design.GetBlockCount() > 1) factors.push_back("Block");
  if (design.IsGroupVaried(id)) factors.push_back("Group");
  for (int i = 0; i < design.GetFactorCount(); ++i) factors.push_back(FactorLetterLabel(i, design.GetFactor(i)->name));
  m_factorList = Join(factors);
  std::vector<std::string> sorts;
  // When the extra statistic adds a column of its own, code 8 is labelled as the fixed version to
  // tell the two apart.
  for (const int code : m_sortColumns)
    sorts.push_back(code == 8 && m_data->hasExtraStatistic ? "Cook's D Fixed" : ResidualKindName(code));
  m_sortList = Join(sorts);
  std::vector<std::string> residuals{"Residuals", "Internally Studentized", "Externally Studentized"};
  // The external kind is last, so removing it leaves positions 0 and 1 with their meaning.
  if (!FlagsInUse(*m_data).external) residuals.pop_back();
  m_residualList = Join(residuals);
}

// Ties each control to the field it edits. The key part "list" supplies the items of a list and
// part 0 its selected position. The texts are built first so that the controls find them filled.
void OoDiagnosticsView::LinkValues() {
  OoDiagGraphData& data = *m_data;
  BuildListTexts();
  // The settings are booleans, while the check items are linked to integers, so the view keeps
  // integer copies. HandleCommand writes them back.
  m_legend = GetGraphPrefs().GetGraphLegend() ? 1 : 0;
  m_limitLabels = data.showValueLabels ? 1 : 0;
  LinkValue(OoPropertyKey(kDiagGraphGroup, 0), OoLink(&m_shownGraph));
  if (data.hasSecondSet) LinkValue(OoPropertyKey(kDiagModelGroup, 0), OoLink(&data.chosenSet));
  LinkValue(OoPropertyKey(kDiagShowCellBorders, 0), OoLink(&m_cellBorders));
  if (data.HasResiduals()) {
    LinkValue(OoPropertyKey(kDiagResidualList, "list"), OoLink(&m_residualList));
    // The palette list and the menu group share one field, which keeps them in step.
    LinkValue(OoPropertyKey(kDiagResidualList, 0), OoLink(&m_residualKind));
    LinkValue(OoPropertyKey(kDiagResidualGroup, 0), OoLink(&m_residualKind));
    // The menu item and the palette itself are linked to the same flag, so closing or opening
    // either way shows in both.
    LinkValue(OoPropertyKey(kDiagShowTool, 0), OoLink(&data.viewControl));
    LinkValue(OoPropertyKey(kDiagnosticsToolId, 0), OoLink(&data.viewControl));
    LinkValue(OoPropertyKey(kDiagSortDirectionList, "list"), OoLink(&m_directionList));
    LinkValue(OoPropertyKey(kDiagSortDirectionList, 0), OoLink(&m_descending));
    LinkValue(OoPropertyKey(kDiagSortColumnList, "list"), OoLink(&m_sortList));
    LinkValue(OoPropertyKey(kDiagSortColumnList, 0), OoLink(&m_sortPosition));
    LinkValue(OoPropertyKey(kDiagFactorList, "list"), OoLink(&m_factorList));
    LinkValue(OoPropertyKey(kDiagFactorList, 0), OoLink(&data.factorChoice));
    LinkValue(OoPropertyKey(kDiagSourceList, "list"), OoLink(&m_sourceList));
    LinkValue(OoPropertyKey(kDiagSourceList, 0), OoLink(&data.cooksChoice));
    LinkValue(OoPropertyKey(kDiagCovarianceList, "list"), OoLink(&m_covarianceList));
    LinkValue(OoPropertyKey(kDiagCovarianceList, 0), OoLink(&data.covarianceChoice));
    LinkValue(OoPropertyKey(kDiagShowLegend, 0), OoLink(&m_legend));
    LinkValue(OoPropertyKey(kDiagShowGuideLine, 0), OoLink(&data.showGuideLine));
    LinkValue(OoPropertyKey(kDiagShowLimitLabels, 0), OoLink(&m_limitLabels));
  }
  RebuildDfbetasTerms();
  const OoStringArray texts = m_dfbetasTerms.GetTermTexts();
  std::vector<std::string> items(texts.begin(), texts.end());
  m_dfbetasList = Join(items);
  const int index = m_dfbetasTerms.IndexOf(data.dfbetasTerm);
  // The selected position is never negative; any result below 1 selects the first entry.
  m_dfbetasIndex = index < 1 ? 0 : index;
  LinkValue(OoPropertyKey(kDiagTermList, "list"), OoLink(&m_dfbetasList));
  LinkValue(OoPropertyKey(kDiagTermList, 0), OoLink(&m_dfbetasIndex));
}

// The analysis has to run before the view is made, because the constructor takes the graph data
// and derives its choices from it. An index outside the design skips the analysis but still gives
// a view, whose CreateWindow then uses the base class's window.
OoView* NewDiagnosticsView(OoDocument& document, OoNodeId node) {
  const int index = node.GetIndex();
  OoDesign& design = document.GetDesign();
  if (index >= 0 && index < design.GetResponseCount()) {
    const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(design.GetResponseId(index));
    if (analysis && !analysis->IsModelReady()) {
      if (!analysis->HasModel()) throw std::runtime_error("Unable to create Diagnostics. No model was selected.");
      analysis->Analyze(false);
    }
  }
  return new OoDiagnosticsView(document, index);
}
