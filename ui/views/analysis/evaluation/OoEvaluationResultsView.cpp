/*
 * Shows the design evaluation report in a grid, with palettes for its bookmarks and for the
 * matrices of the evaluated design. The view shares the document's evaluation and design but keeps
 * its own copy of the run subset, which both CanCreateWindow and CreateWindow refresh.
 * CanCreateWindow brings the results up to date, CreateWindow builds the report from them, and
 * CreateToolboxes makes the palettes that are missing, first dropping the old ones when the
 * evaluation's refreshResultsViews flag is set. Menu items and palettes meet in the shown
 * integers, which LinkValues binds to both and Toggle changes directly.
 */
#include "ui/views/analysis/evaluation/OoEvaluationResultsView.h"

#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/evaluation/OoEvaluationResults.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoPreanalysis.h"
#include "factors/response/OoResponse.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/text/StringUtils.h"
#include "foundation/values/OoValue.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoMathPrefs.h"
#include "reports/evaluation/OoEvaluationReport.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/matrices/AnalysisMatrices.h"
#include "ui/views/analysis/matrices/MatrixToolbox.h"
#include "ui/views/analysis/reports/BookmarkedReportGrid.h"

#include <vector>

namespace {

// The highlight threshold of a correlation page, when the preferences ask for one.
template <class M>
void SetCorrelationThreshold(MatrixDialog<M>& page) {
  if (GetMathPrefs().GetInt(OoMathPrefs::kHiliteBadCorrelations) == 0) return;
  // The preference is read when a palette is made, so changing it later does not touch a page that
  // already exists.
  page.GetMatrixTable()->SetThreshold(GetMathPrefs().GetDouble(OoMathPrefs::kHiliteBadCorrValue));
}

}  // namespace

OoEvaluationResultsView::OoEvaluationResultsView(OoDocument& document)
    : m_evaluation(document.GetEvaluation()), m_design(document.GetDesignShared()) {
  RefreshRunSubset();
  InitValues();
}

// Used by Clone. The copy shares the evaluation and the design and takes over the cell borders,
// but it starts without a report or palettes and makes its own.
OoEvaluationResultsView::OoEvaluationResultsView(const OoEvaluationResultsView& other, int cellBorders)
    : m_evaluation(other.m_evaluation), m_design(other.m_design), m_cellBorders(cellBorders) {
  RefreshRunSubset();
  InitValues();
}

OoEvaluationResultsView::~OoEvaluationResultsView() {
  // The palettes go with the base view.
  m_bookmarks = nullptr;
  m_bookmarksPage = nullptr;
  m_correlation = nullptr;
  m_pearson = nullptr;
  m_x = nullptr;
  m_z = nullptr;
  m_v = nullptr;
}

// A clone runs through here too, so it starts with the bookmarks shown and the matrices hidden,
// whatever its source was showing. The annotation choice does carry over, because CreateWindow
// writes it back to the preferences read here.
void OoEvaluationResultsView::InitValues() {
  m_annotated = GetMathPrefs().GetInt(OoMathPrefs::kEvalAnnotation) != 0 ? 1 : 0;
  m_bookmarksShown = 1;
  m_bookmarksEnabled = 1;
  m_correlationShown = m_pearsonShown = m_xShown = m_zShown = m_vShown = 0;
  m_zEnabled = m_vEnabled = 1;
}

// Turns the evaluation's response position into a response id. It gives -1 without an evaluation
// or design, and for a position outside 0 to count - 1; with 3 responses, positions 0 to 2 are
// valid and 3 gives -1.
int OoEvaluationResultsView::EvaluatedResponseId() const {
  const int position = m_evaluation != nullptr ? m_evaluation->responseIndex : -1;
  if (m_design == nullptr || position < 0 || position >= m_design->GetResponseCount()) return -1;
  return m_design->GetResponseId(position);
}

void OoEvaluationResultsView::RefreshRunSubset() {
  const OoPreanalysis* runs = nullptr;
  if (m_design != nullptr) {
    const int id = EvaluatedResponseId();
    const OoResponse* response = id >= 0 ? m_design->GetResponseById(id) : nullptr;
    // A response with no valid value at all cannot supply runs. With 16 runs, 15 invalid values
    // still select the response's own subset, while 16 fall through to the design level.
    if (response != nullptr && response->CountInvalid() < static_cast<std::size_t>(m_design->GetRunCount()))
      runs = m_design->GetPreanalysis(id);
    if (runs == nullptr) runs = m_design->GetPreanalysisDesignLevel();
  }
  // The subset is copied, so later changes to the design's own object do not reach it until the
  // next refresh. m_runs is never null after this, since an empty subset stands in when the design
  // offers none; the palettes and run labels dereference it without a test.
  m_runs = runs != nullptr ? std::make_shared<OoPreanalysis>(*runs) : std::make_shared<OoPreanalysis>();
}

// A toggle whose palette has not been made yet is not handled here and goes on to the base view
// like any other command.
void OoEvaluationResultsView::OnCommand(const OoPropertyKey& key) {
  if (key.id == kEvalToggleCorrelation && m_correlation != nullptr) {
    Toggle(m_correlation, m_correlationShown);
    return;
  }
  if (key.id == kEvalTogglePearson && m_pearson != nullptr) {
    Toggle(m_pearson, m_pearsonShown);
    return;
  }
  OoView::OnCommand(key);
}

template <class M>
void OoEvaluationResultsView::Toggle(MatrixToolbox<M>* toolbox, int& shown) {
  // The flag is the same integer the menu item and the palette are linked to, so it has to change
  // along with the palette. PushAll then brings the linked controls in line with it.
  if (shown == 1) {
    toolbox->Hide();
    shown = 0;
  } else {
    toolbox->Show();
    shown = 1;
  }
  GetUIManager().PushAll();
}

void OoEvaluationResultsView::HideToolboxes() {
  // The casts give the list a single element type, which the braces need. The shown flags stay as
  // they are, so the user's choice of palettes is not lost by hiding them.
  for (OoToolbox* toolbox : {m_bookmarks, static_cast<OoToolbox*>(m_correlation), static_cast<OoToolbox*>(m_pearson),
                             static_cast<OoToolbox*>(m_x), static_cast<OoToolbox*>(m_z), static_cast<OoToolbox*>(m_v)})
    if (toolbox != nullptr) toolbox->Hide();
}

// Decides whether the node can be shown, and evaluates the design as a side effect when results
// are absent or out of date. When it refuses, the reason holds the text for the user.
bool OoEvaluationResultsView::CanCreateWindow(std::string& reason) {
  reason.clear();
  RefreshRunSubset();
  if (m_evaluation == nullptr) {
    reason = "Evaluation not computed yet";
    return false;
  }
  // The order matters: EvaluateDesign runs only if there are no results, and the dereference below
  // relies on one of the two having succeeded.
  if (!m_evaluation->HasResults() && !m_evaluation->EvaluateDesign()) {
    reason = "Evaluation not computed yet";
    return false;
  }
  const OoEvaluationResults& results = *m_evaluation->GetResults();
  const double threshold = GetMathPrefs().GetDouble(OoMathPrefs::kSignificanceThreshold);
  // Results depend on the significance threshold and the power inputs they were made with. If they
  // were made at 0.05 and the preference is now 0.01, the design is evaluated again even though
  // results exist.
  if (!IsNearlyEqual(results.significanceAlpha, threshold) || !results.powerInputs.Equals(m_evaluation->powerInputs))
    m_evaluation->EvaluateDesign();
  return true;
}

OoPrintableWindow* OoEvaluationResultsView::CreateWindow() {
  // Without results there is nothing to report, so the base view's window is used. The test is
  // repeated here because results may have been released since CanCreateWindow ran.
  if (m_evaluation == nullptr || (!m_evaluation->HasResults() && !m_evaluation->EvaluateDesign()))
    return OoView::CreateWindow();
  const OoWaitCursor wait;
  RefreshRunSubset();
  const std::shared_ptr<OoEvaluationResults> results = m_evaluation->GetResults();
  // The view takes ownership of the new report and shares it with the grid; any earlier report
  // loses this view's reference.
  m_report.reset(CreateEvaluationReport(results.get()));
  results->annotate = m_annotated != 0;
  // Stored and saved at once, so that the next view made, a clone included, starts with the same
  // annotation setting.
  GetMathPrefs().SetValue(OoMathPrefs::kEvalAnnotation, OoValue(m_annotated != 0 ? 1 : 0));
  SaveRememberedOptions(GetMathPrefs());
  m_helpId = m_design != nullptr && m_design->IsGroupVaried(EvaluatedResponseId()) ? 11102 : 11101;
  return NewBookmarkedReportGrid(
      *this, m_report, {kEvaluationGridId, "OoEvaluationResultsView", m_helpId, m_cellBorders != 0}, m_bookmarksPage);
}

OoView* OoEvaluationResultsView::Clone() {
  const OoWaitCursor wait;
  return new OoEvaluationResultsView(*this, m_cellBorders);
}

void OoEvaluationResultsView::AddViewMenuItems(OoMenu& menu) {
  menu.AddCheckItem(kEvalMenuAnnotated, "&Annotated Evaluation");
  menu.AddSeparator();
  menu.AddCheckItem(kEvalMenuCellBorders, "Show Cell &Borders");
  menu.AddSeparator();
  menu.AddCheckItem(kEvalMenuCorrelation, "Show &Correlation Matrix");
  menu.AddCheckItem(kEvalMenuPearson, "Show &Pearson's r");
  menu.AddCheckItem(kEvalMenuX, "Show &X Matrix");
  // Z and V belong to designs with groups. CreateToolboxes tests the same condition, and the two
  // must agree or a menu item would have no palette behind it.
  if (m_evaluation != nullptr && m_evaluation->GetMaxGroup() > 0) {
    menu.AddCheckItem(kEvalMenuZ, "Show &Z Matrix");
    menu.AddCheckItem(kEvalMenuV, "Show &V Matrix");
  }
  AddPopOutAndBarItems(menu);
  menu.AddSeparator();
  menu.AddCheckItem(kEvalMenuBookmarks, "Show Book&marks");
}

// Forgets the palettes without deleting them. A null pointer is what makes CreateToolboxes build
// that palette again.
void OoEvaluationResultsView::DiscardMatrixToolboxes() {
  m_correlation = nullptr;
  m_pearson = nullptr;
  m_x = nullptr;
  m_z = nullptr;
  m_v = nullptr;
}

void OoEvaluationResultsView::CreateToolboxes() {
  if (m_evaluation == nullptr) return;
  // The evaluated model has changed, so the row and column labels given to the old pages no longer
  // fit. The flag is cleared first, so one change causes one rebuild. The base version of
  // HideToolboxes is named explicitly because the override here would merely hide the palettes.
  if (m_evaluation->refreshResultsViews) {
    m_evaluation->refreshResultsViews = false;
    DiscardMatrixToolboxes();
    OoView::HideToolboxes();
    m_bookmarks = nullptr;
    m_bookmarksPage = nullptr;
  }
  const OoChoiceList coefficients = LabelsOf(m_evaluation->GetColumnNames(false));
  const OoChoiceList columns = LabelsOf(m_evaluation->GetColumnNames(true));
  const OoChoiceList runs = m_evaluation->HasResults() ? EvaluationRunLabels(*m_runs) : OoChoiceList();
  OoEvaluationData* evaluation = m_evaluation.get();
  // The address of the member is captured, not the subset itself: RefreshRunSubset replaces
  // m_runs, and a matrix computed later must use the new one. Both captured pointers lead into
  // what this view holds, so the functions must not be called after it is gone.
  const std::shared_ptr<OoPreanalysis>* subset = &m_runs;

  if (m_bookmarks == nullptr) {
    const OoBookmarksPalette palette = AddBookmarksPalette(*this, kEvalBookmarksToolbox, m_report.get());
    m_bookmarks = palette.toolbox;
    m_bookmarksPage = palette.page;
  }
  if (m_correlation == nullptr) {
    m_correlation = new MatrixToolbox<arma::Mat<double>>(
        GetHostPane(), kEvalCorrelationToolbox, " Correlation Matrix of Regression Coefficients", true,
        [evaluation] { return MakeCoefficientCorrelation(*evaluation); });
    MatrixDialog<arma::Mat<double>>* page =
        m_correlation->AddMatrixPage(coefficients, coefficients, 32685, 2173, true, false, "Correlation");
    SetCorrelationThreshold(*page);
    AddToolbox(m_correlation);
  }
  if (m_pearson == nullptr) {
    m_pearson =
        new MatrixToolbox<OoMatrix>(GetHostPane(), kEvalPearsonToolbox, "Correlation Matrix of Factors [Pearson's r]",
                                    true, [evaluation] { return MakePearsonMatrix(*evaluation); });
    MatrixDialog<OoMatrix>* page = m_pearson->AddMatrixPage(columns, columns, 2174, 2175, true, false, "Pearson's");
    SetCorrelationThreshold(*page);
    AddToolbox(m_pearson);
  }
  if (m_x == nullptr) {
    m_x = new MatrixToolbox<OoMatrix>(GetHostPane(), kEvalXToolbox, "X matrix", true,
                                      [evaluation, subset] { return MakeEvaluationXMatrix(*evaluation, **subset); });
    m_x->AddMatrixPage(runs, columns, 2176, 2177, false, true, "X");
    AddToolbox(m_x);
  }
  // Everything below needs groups; without them m_z and m_v stay null, which HideToolboxes allows
  // for.
  if (m_evaluation->GetMaxGroup() <= 0) return;
  if (m_z == nullptr) {
    m_z = new MatrixToolbox<arma::Mat<float>>(GetHostPane(), kEvalZToolbox, "Z matrix", true,
                                              [evaluation] { return MakeEvaluationZMatrix(*evaluation); });
    m_z->AddMatrixPage(runs, LabelsOf(m_evaluation->GetRandomGroupLabels()), 2197, 2198, true, true, "Z");
    AddToolbox(m_z);
  }
  if (m_v == nullptr) {
    m_v = new MatrixToolbox<arma::Mat<double>>(GetHostPane(), kEvalVToolbox, "V matrix", true, [evaluation, subset] {
      return MakeEvaluationVMatrix(*evaluation, **subset);
    });
    m_v->AddMatrixPage(runs, runs, 2203, 2204, true, true, "V");
    AddToolbox(m_v);
  }
}

void OoEvaluationResultsView::LinkValues() {
  LinkValue(OoPropertyKey(kEvalMenuAnnotated), OoLink(&m_annotated));
  LinkValue(OoPropertyKey(kEvalMenuCellBorders), OoLink(&m_cellBorders));
  // Ties a menu item and its palette to one shown integer, so that ticking the item and closing
  // the palette cannot disagree. The links hold addresses of members, not copies.
  struct Feature {
    int menuKey;
    int toolboxId;
    int* shown;
    int* enabled;
  };
  const Feature features[] = {
      {kEvalMenuBookmarks, kEvalBookmarksToolbox, &m_bookmarksShown, &m_bookmarksEnabled},
      {kEvalMenuCorrelation, kEvalCorrelationToolbox, &m_correlationShown, nullptr},
      {kEvalMenuPearson, kEvalPearsonToolbox, &m_pearsonShown, nullptr},
      {kEvalMenuX, kEvalXToolbox, &m_xShown, nullptr},
      {kEvalMenuZ, kEvalZToolbox, &m_zShown, &m_zEnabled},
      {kEvalMenuV, kEvalVToolbox, &m_vShown, &m_vEnabled},
  };
  for (const Feature& f : features) {
    LinkValue(OoPropertyKey(f.menuKey), OoLink(f.shown));
    LinkValue(OoPropertyKey(f.toolboxId), OoLink(f.shown));
    // Features without an enabled flag get no such link; the correlation, Pearson and X entries
    // are of this kind.
    if (f.enabled == nullptr) continue;
    LinkValue(OoPropertyKey(f.menuKey, "enab"), OoLink(f.enabled));
    LinkValue(OoPropertyKey(f.toolboxId, "enab"), OoLink(f.enabled));
  }
}

std::string OoEvaluationResultsView::GetHelpMessage(int index) {
  if (index == 1000) return "Toggle annotations for Evaluation report on/off";
  if (index == 1001) return "Toggle cell borders on/off";
  if (index == kCmdPopOutView) return "Copies the current view to a separate window";
  return "Missing help message";
}

// The node id is not needed, as the view takes what it shows from the document.
OoView* NewEvaluationResultsView(OoDocument& document, OoNodeId) { return new OoEvaluationResultsView(document); }
