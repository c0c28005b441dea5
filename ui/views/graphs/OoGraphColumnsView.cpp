/*
 * Ties the plotted pair of columns to its window and to the palettes that work on it.
 * NewGraphColumnsView picks the first pair, the constructors compute the correlation matrix, and
 * CreateWindow and CreateToolboxes hand that matrix and the shared graph data to the window and
 * the pages. HandleCommand answers a command by bringing the other page, the LOESS tool, the graph
 * data or the preferences into line. The page pointers are raw and are null while no palettes
 * exist, so they are tested before use.
 */
#include "ui/views/graphs/OoGraphColumnsView.h"

#include "analysis/evaluation/EvaluationMeasures.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoPreanalysis.h"
#include "foundation/runtime/MainFramePosting.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoValue.h"
#include "graphs/base/OoGraphData.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoGraphPrefs.h"
#include "ui/toolkit/menus/OoCommandUpdate.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/ToolkitMessages.h"
#include "ui/views/graphs/OoGraphColumnsDialog.h"
#include "ui/views/graphs/OoGraphColumnsWindow.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr int kGraphColumnsViewKind = 0;

// Used runs come first, then ignored and verification runs if shown, the same order in which
// OoGraphColumnsWindow::RefreshData builds its plot rows. Without a preanalysis record the list is
// empty.
std::vector<int> CorrelationRows(OoDesign& design) {
  std::vector<int> rows;
  const OoPreanalysis* record = design.GetPreanalysisDesignLevel();
  if (record == nullptr) return rows;
  for (int j = 0; j < record->GetUsedRunCount(); ++j) rows.push_back(record->GetUsedRun(j));
  std::map<int, bool> visibility;
  GetGraphPrefs().GetRowStatusVisibility(visibility);
  // A status key absent from the map is inserted as false by operator[], so its runs stay out.
  if (visibility[2]) rows.insert(rows.end(), record->ignoredRuns.begin(), record->ignoredRuns.end());
  if (visibility[4]) rows.insert(rows.end(), record->verificationRuns.begin(), record->verificationRuns.end());
  return rows;
}

}  // namespace

bool IsCategoricLikeColumn(const OoGraphColumnList& columns, int column, const OoDesign& design) {
  switch (columns.GetKind(column)) {
    case kGraphColumnBlock:
    case kGraphColumnSpacePointType:
    case kGraphColumnBuildPointType:
    case kGraphColumnRowStatus:
      return true;
    default:
      break;
  }
  // The index must be checked at both ends before GetFactor: it is negative for a column that is
  // no factor, such as a response.
  const int factor = columns.ToFactorIndex(column);
  if (factor < 0 || factor >= design.GetFactorCount(true)) return false;
  return design.GetFactor(factor)->GetType() == kFactorCategoric;
}

std::shared_ptr<OoMatrix> GraphColumnCorrelations(OoDesign& design, const OoGraphColumnList& columns) {
  auto matrix = std::make_shared<OoMatrix>();
  // The last name is "None", so six names give a 5 x 5 matrix. The cast to int comes before the
  // subtraction, so an empty list gives -1, raised to 0, and not a huge unsigned size.
  const int n = std::max(0, static_cast<int>(columns.names.size()) - 1);
  matrix->Resize(static_cast<std::uint64_t>(n), static_cast<std::uint64_t>(n));
  const std::vector<int> rows = CorrelationRows(design);
  std::vector<OoFloatArray> values(static_cast<std::size_t>(n));
  std::vector<bool> categoric(static_cast<std::size_t>(n));
  // Values are fetched once per column here, not once per pair below. A categoric-like column
  // keeps an empty array, which the pair loop never reads.
  for (int i = 0; i < n; ++i) {
    categoric[static_cast<std::size_t>(i)] = IsCategoricLikeColumn(columns, i, design);
    if (!categoric[static_cast<std::size_t>(i)])
      values[static_cast<std::size_t>(i)] = columns.GetColumnValues(i, rows, design);
  }
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const auto a = static_cast<std::size_t>(i);
      const auto b = static_cast<std::size_t>(j);
      // The test covers the diagonal too, so a categoric-like column is missing even against
      // itself. Correlation is called only when both arrays were filled.
      const double r = categoric[a] || categoric[b] ? kMissingValue : ArrayCorrelation(values[a], values[b]);
      matrix->Set(a, b, r);
    }
  return matrix;
}

OoGraphColumnsView::OoGraphColumnsView(OoDocument& document, std::shared_ptr<XYScatterGraphData> data)
    : m_data(std::move(data)), m_document(document) {
  BuildCorrelations();
}

// The graph data is duplicated, so a new pair or bandwidth in the copy leaves the source view
// alone, while the document stays shared. LOESS settings and page pointers start afresh, and the
// matrix is computed anew.
OoGraphColumnsView::OoGraphColumnsView(const OoGraphColumnsView& other, bool copy)
    : m_graphsToolShown(other.m_graphsToolShown),
      m_data(std::make_shared<XYScatterGraphData>(*other.m_data)),
      m_document(other.m_document),
      m_copy(copy) {
  BuildCorrelations();
}

OoGraphColumnsView::~OoGraphColumnsView() = default;

// Called from the constructors only, so the matrix is a snapshot: a later change to the runs or to
// the row-status visibility does not alter it during the life of this view.
void OoGraphColumnsView::BuildCorrelations() {
  m_loessPage = nullptr;
  m_correlations = GraphColumnCorrelations(m_document.GetDesign(), m_data->columns);
}

// The window receives the same data object and matrix as the palette pages, which is how a choice
// made on a page reaches the plot.
OoPrintableWindow* OoGraphColumnsView::CreateWindow() {
  m_data->SetViewKind(kGraphColumnsViewKind);
  auto* window = new OoGraphColumnsWindow(GetHostPane(), m_document.GetDesign(), m_data, m_correlations);
  window->SetHelpId(kGraphColumnsHelpId);
  GetUIManager().PushValue(OoPropertyKey(kGraphColumnsToolId, 0));
  return window;
}

OoView* OoGraphColumnsView::Clone() {
  const OoWaitCursor wait;
  return new OoGraphColumnsView(*this, true);
}

// Runs after a control or menu item has issued its command. The X and Y lists and the grid show
// the same pair, so a change in one must be passed to the page that holds the other.
void OoGraphColumnsView::HandleCommand(const OoPropertyKey& key) {
  XYScatterGraphData& data = *m_data;
  switch (key.id) {
    case kGraphColumnsXList:
    case kGraphColumnsYList:
      // The lists sit on the Menu page, so the Grid page has to move its current cell to the new
      // pair. The LOESS controls depend on the column kinds and follow as well.
      if (m_gridPage != nullptr) m_gridPage->Notify(OoPropertyKey(kGraphColumnsSelectCell, 0));
      UpdateLoessTool();
      break;
    case kGraphColumnsColorList:
      if (m_menuPage != nullptr) m_menuPage->Notify(OoPropertyKey(kGraphColumnsRewriteColor, 0));
      if (m_gridPage != nullptr) m_gridPage->Notify(OoPropertyKey(kGraphColumnsRewriteColor, 0));
      break;
    case kGraphColumnsGrid:
      // The reverse direction: a cell was chosen in the grid, so the Menu page rewrites its axis
      // lists.
      if (m_menuPage != nullptr) m_menuPage->Notify(OoPropertyKey(kGraphColumnsRewriteAxes, 0));
      UpdateLoessTool();
      break;
    case kLoessShowLine:
      data.loessShown = m_loess.showLine;
      // The gauge works in percent and the graph data in fractions: a gauge at 35 is stored as
      // 0.35.
      data.loessBandwidth = m_loess.bandwidth / 100.0;
      break;
    case kLoessGauge:
    case kLoessDefaultButton:
      data.loessBandwidth = m_loess.bandwidth / 100.0;
      break;
    case kGraphColumnsClearPoints: {
      OoDesign& design = m_document.GetDesign();
      for (int run = 0; run < design.GetRunCount(); ++run)
        if (design.IsRunHighlighted(run, -1)) design.SetRunHighlighted(run, false);
      // The clicked point is kept apart from the run highlights, so it needs its own reset; -1
      // means no point.
      data.selectedPoint = -1;
      break;
    }
    case kGraphColumnsShowLegend:
      // m_legend is the linked value that the menu item toggles; the preference is what the window
      // reads when it is attached.
      GetGraphPrefs().SetGraphLegend(m_legend != 0);
      break;
    case kCmdPopOutView:
      PostToMainFrame(MsgCommand, kCmdPopOutView, 0);
      break;
    default:
      break;
  }
}

bool OoGraphColumnsView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (key.id == kLoessToolId) return true;
  return OoView::NeedsRefreshAfter(key);
}

void OoGraphColumnsView::ForwardUpdateToWindow(wxUpdateUIEvent& update) {
  OoCommandUpdate state = ReadCommandUpdate(update);
  // The check mark is read from the preference, not from m_legend, and the update is finished here
  // without reaching the base class.
  if (state.id == kGraphColumnsLegendUpdate) {
    state.checked = GetGraphPrefs().GetGraphLegend();
    state.enabled = true;
    WriteCommandUpdate(state, update);
    return;
  }
  OoView::ForwardUpdateToWindow(update);
}

// The pointer is dropped before the base class runs, so an UpdateLoessTool call from then on
// returns at once.
bool OoGraphColumnsView::Deactivate(bool leaving) {
  m_loessPage = nullptr;
  return OoView::Deactivate(leaving);
}

// All page pointers are cleared before the base class takes the palettes down; a command arriving
// afterwards then finds null and skips the pages.
void OoGraphColumnsView::HideToolboxes() {
  m_loessPage = nullptr;
  m_gridPage = nullptr;
  m_menuPage = nullptr;
  OoView::HideToolboxes();
}

void OoGraphColumnsView::ShowToolboxes(bool flag) {
  OoView::ShowToolboxes(flag);
  // The cell can be chosen only once the base class has dealt with the palettes, hence the order.
  if (m_gridPage != nullptr) m_gridPage->Notify(OoPropertyKey(kGraphColumnsSelectCell, 0));
}

void OoGraphColumnsView::AddViewMenuItems(OoMenu& menu) {
  // Help texts are found by position, so the list restarts with each menu build, and each check
  // item adds its text in the same step. Reordering the calls below keeps both in step.
  m_helpTexts.clear();
  const auto check = [&](int key, const char* text, const char* help) {
    menu.AddCheckItem(key, text);
    m_helpTexts.push_back(help);
  };
  check(kGraphColumnsShowTool, "Show &Graphs Tool", "Toggles Graphs tool window on/off");
  check(kGraphColumnsShowLoess, "Show L&OESS Tool", "Toggles LOESS Bandwidth tool window on/off");
  check(kGraphColumnsShowLegend, "Show &Legend", "Toggles graph legend on/off");
  AddPopOutAndBarItems(menu);
}

std::string OoGraphColumnsView::GetHelpMessage(int index) {
  if (index == kCmdPopOutView) return "Copies the current view to a separate window";
  // Positions are offset by 1000: index 1001 gives position 1, the LOESS text. With three texts,
  // 1003 falls outside the list and gets the fallback message.
  const int position = index - 1000;
  if (position >= 0 && position < static_cast<int>(m_helpTexts.size()))
    return m_helpTexts[static_cast<std::size_t>(position)];
  return "Missing help message";
}

void OoGraphColumnsView::CreateToolboxes() {
  // Existing palettes are kept, so a repeated call adds no second set and leaves the page pointers
  // as they are.
  if (!GetToolboxes().empty()) return;
  const bool popOut = m_copy || IsPopOut();
  OoToolbox* graphs = CreateToolboxAt(GetHostPane(), kGraphColumnsToolId, "Graph Columns", false);
  if (graphs != nullptr) {
    m_gridPage = new OoGraphColumnsDialog(graphs, GetHostPane(), m_data, m_correlations, popOut);
    graphs->AddPage(m_gridPage, "Grid");
    // A null matrix is what makes this second page the one with the axis lists.
    m_menuPage = new OoGraphColumnsDialog(graphs, GetHostPane(), m_data, nullptr, popOut);
    graphs->AddPage(m_menuPage, "Menu");
    AddToolbox(graphs);
  }
  OoToolbox* loess = CreateToolbox(GetHostPane(), kLoessToolId, "LOESS Bandwidth");
  if (loess != nullptr) {
    m_loessPage = new OoLOESSBandwidthDialog(m_loess, GetHostPane());
    loess->AddPage(m_loessPage, "LOESS");
    // The stored fraction becomes a percentage, 0.5 to 50. This must precede UpdateLoessTool,
    // which may replace it with 0 for a categoric-like X column.
    m_loess.bandwidth = m_data->loessBandwidth * 100.0;
    m_loess.defaultBandwidth = kLoessDefaultBandwidth;
    m_loess.gaugeTitle = "Bandwidth";
    AddToolbox(loess);
    UpdateLoessTool();
  }
}

// The legend value is loaded before it is linked. A palette's own key and its menu item's key link
// to the same integer, so closing the palette and unticking the item are one state. The LOESS flag
// lives in the graph data and so travels into a pop-out copy.
void OoGraphColumnsView::LinkValues() {
  m_legend = GetGraphPrefs().GetGraphLegend() ? 1 : 0;
  LinkValue(OoPropertyKey(kGraphColumnsShowLegend, 0), OoLink(&m_legend));
  LinkValue(OoPropertyKey(kGraphColumnsToolId, 0), OoLink(&m_graphsToolShown));
  LinkValue(OoPropertyKey(kGraphColumnsShowTool, 0), OoLink(&m_graphsToolShown));
  LinkValue(OoPropertyKey(kLoessToolId, 0), OoLink(&m_data->loessLegend));
  LinkValue(OoPropertyKey(kGraphColumnsShowLoess, 0), OoLink(&m_data->loessLegend));
}

void OoGraphColumnsView::UpdateLoessTool() {
  if (m_loessPage == nullptr) return;
  const OoDesign& design = m_document.GetDesign();
  const OoGraphColumnList& columns = m_data->columns;
  const bool xCategoric = IsCategoricLikeColumn(columns, m_data->xColumn, design);
  const bool yCategoric = IsCategoricLikeColumn(columns, m_data->yColumn, design);
  // A categoric-like X column sets the gauge to 0 and disables it. Only the step back to a numeric
  // X restores the default bandwidth; going from one numeric X to another leaves the user's
  // bandwidth untouched.
  if (xCategoric) {
    m_loess.bandwidth = 0.0;
    m_loess.gaugeEnabled = 0;
    m_loessPage->RewriteControl(kLoessGauge);
  } else if (m_loess.gaugeEnabled == 0) {
    m_loess.gaugeEnabled = 1;
    m_loess.bandwidth = kLoessDefaultBandwidth;
    m_loessPage->RewriteControl(kLoessGauge);
  }
  const bool wasEnabled = m_loess.boxEnabled != 0;
  // The box is disabled only when both columns are categoric-like. A categoric factor against a
  // response still allows the line, with the gauge disabled.
  m_loess.boxEnabled = xCategoric && yCategoric ? 0 : 1;
  // A response on X, or a disabled box, switches the line off in both the control's value and the
  // graph data, so that the plot and the box agree.
  if (columns.IsResponseColumn(m_data->xColumn) || m_loess.boxEnabled == 0) {
    m_loess.showLine = 0;
    m_data->loessShown = 0;
    m_loessPage->RewriteControl(kLoessShowLine);
  } else if (!wasEnabled) {
    m_loessPage->RewriteControl(kLoessShowLine);
  }
}

OoView* NewGraphColumnsView(OoDocument& document, OoNodeId) {
  const OoWaitCursor wait;
  OoDesign& design = document.GetDesign();
  const std::shared_ptr<XYScatterGraphData> data = design.GetGraphColumnsData();
  const OoGraphColumnList& columns = data->columns;
  const int designColumns = columns.GetDesignColumnCount();
  const int factors = design.GetFactorCount();
  // With 4 design columns and 3 factors, X is 4 and Y is 7, the first response. If that response
  // has no analysis, or one in state 1, Y becomes 5, the second factor; with a single factor it
  // falls back to the same column as X.
  data->xColumn = designColumns;
  data->yColumn = designColumns + factors;
  if (design.GetResponseCount() > 0) {
    const std::shared_ptr<OoAnalysisData> analysis = document.GetAnalysisById(design.GetResponseId(0));
    const bool noAnalysis = !analysis || document.GetAnalysisState(design.GetResponseId(0)) == 1;
    if (noAnalysis) data->yColumn = factors > 1 ? designColumns + 1 : designColumns;
  }
  // Both stay inside the correlation matrix ("None" is no plotted column).
  const int last = std::max(0, static_cast<int>(columns.names.size()) - 2);
  // The limit is the last matrix index. In the example above without responses, 4 + 3 names and
  // "None" make 8, the limit is 6, and Y drops from 7 to 6. The limit is never below 0, as
  // std::clamp needs an upper bound no smaller than the lower.
  data->xColumn = std::clamp(data->xColumn, 0, last);
  data->yColumn = std::clamp(data->yColumn, 0, last);
  return new OoGraphColumnsView(document, data);
}
