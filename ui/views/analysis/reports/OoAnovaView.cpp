/*
 * Shows the ANOVA report of one response together with its palettes. CanCreateWindow brings the
 * results up to date, CreateWindow chooses a report for them and puts it in a grid, and
 * CreateToolboxes builds the palettes from that report and the analysis. Menu, palettes and report
 * share the arrays m_shown and m_enabled, indexed by Feature, whose elements LinkValues binds to
 * command ids. The view stores the response's id rather than its analysis and asks the document
 * for it when needed.
 */
#include "ui/views/analysis/reports/OoAnovaView.h"

#include "analysis/mixed/OoREMLData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/factor/FactorCodings.h"
#include "factors/factor/OoFactor.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/runtime/OoTaskProgress.h"
#include "foundation/values/OoValue.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "reports/analysis/OoAnovaHighlightsReport.h"
#include "reports/analysis/OoBasicAnovaReport.h"
#include "reports/analysis/OoREMLReport.h"
#include "reports/analysis/SelectionReport.h"
#include "preferences/groups/RememberedOptions.h"
#include "ui/toolkit/palettes/OoTableDialog.h"
#include "ui/toolkit/dialogs/OoBookmarksDlg.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/views/analysis/NoDataReason.h"
#include "ui/views/analysis/matrices/AnalysisMatrices.h"
#include "ui/views/analysis/matrices/MatrixToolbox.h"
#include "ui/views/analysis/reports/BookmarkedReportGrid.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Indexed by Feature, so the order must follow the enum and not the look of the menu: VarCov
// (6006) comes before V (6007), though the menu lists V first.
constexpr int kMenuKeys[OoAnovaView::kFeatureCount] = {kAnovaMenuAnnotated, kAnovaMenuCellBorders, kAnovaMenuBookmarks,
                                                       kAnovaMenuX,         kAnovaMenuZ,           kAnovaMenuVarCov,
                                                       kAnovaMenuV,         kAnovaMenuLog};
// Also indexed by Feature. A 0 means the feature has no palette, and LinkValues skips the palette
// links for it.
constexpr int kToolboxIds[OoAnovaView::kFeatureCount] = {0,
                                                         0,
                                                         kAnovaBookmarksToolbox,
                                                         kAnovaXToolbox,
                                                         kAnovaZToolbox,
                                                         kAnovaVarCovToolbox,
                                                         kAnovaVToolbox,
                                                         kAnovaLogToolbox};

// Folds any nonzero preference to 1, so the shown value starts as a plain 0 or 1.
int AnnotationPreference() { return GetGeneralPrefs().GetInt(OoGeneralPrefs::kAnovaAnnotation) != 0 ? 1 : 0; }

// The help id of an ANOVA of runs in one whole plot, chosen by the design.
int SinglePlotHelpId(const OoDesign& design, const OoAnalysisData* analysis) {
  // The first matching test wins, so the order of the tests matters. A mixture design with
  // alternative ANOVA results gets 10602, not 10605 or 10606, and a design with no varying factor
  // gets 10604 before anything else is looked at.
  const int varying = design.GetFactorCount(false);
  if (varying == 0) return 10604;
  int categoric = 0;
  for (int i = 0; i < design.GetFactorCount(true); ++i)
    if (design.GetFactor(i)->IsCategoric()) ++categoric;
  if (varying == 1 && categoric == 1) return 10603;
  if (analysis != nullptr && analysis->GetAlternativeAnovaResults() != nullptr) return 10602;
  if (design.HasMixtureComponents()) {
    // Without results the coding is unknown, and the page falls back to 10605.
    const std::shared_ptr<AnovaResults> results = analysis != nullptr ? analysis->GetAnovaResults() : nullptr;
    return results != nullptr && results->pseudoCoding == kCodingUPseudo ? 10606 : 10605;
  }
  return 10601;
}

// The kinds 40, 41 and 42 fix the page by themselves; any other kind, the plain ANOVA's 6
// included, leaves the choice to the design and its results.
int HelpIdOfKind(int kind, const OoDesign& design, const OoAnalysisData* analysis) {
  switch (kind) {
    case kAnovaRemlViewKind:
      return 14001;
    case kAnovaMlViewKind:
      return 14102;
    case kAnovaEmsViewKind:
      return 14101;
    default:
      return SinglePlotHelpId(design, analysis);
  }
}

// The mixed-model fit estimated its variance components (and their
// covariance matrix).
bool VarianceComponentsEstimated(const OoAnalysisData& analysis) {
  // The tests run left to right: the matrix is looked at only when there is fit data. An empty
  // inverse, or components reported at zero, counts as not estimated, and this is what disables
  // the variance-covariance palette.
  const std::shared_ptr<OoREMLData> data = analysis.GetRegressionData();
  return data != nullptr && !data->informationInverse.is_empty() && !analysis.AreVarianceComponentsAtZero();
}

}  // namespace

// The node's index picks the analysis, but only its response id is kept. With 3 analyses, indexes
// 0 to 2 are looked up, while -1 or 3 throws, as does a null analysis. InitPairs has to come last
// because it finds the analysis through m_responseId.
OoAnovaView::OoAnovaView(OoDocument& document, OoNodeId id) : m_document(document) {
  const int index = id.GetIndex();
  std::shared_ptr<OoAnalysisData> analysis;
  if (index >= 0 && index < document.GetAnalysisCount()) analysis = document.GetAnalysis(index);
  if (analysis == nullptr) throw std::runtime_error("The response has no analysis.");
  m_responseId = analysis->GetResponseId();
  m_helpId = HelpIdOfKind(id.GetKind(), document.GetDesign(), analysis.get());
  InitPairs();
}

// A clone takes over the document, the response and the help id only. Its report and palettes
// start empty, and its pairs start afresh: with the X matrix shown in the source, the clone still
// begins with it hidden.
OoAnovaView::OoAnovaView(CloneTag, const OoAnovaView& other)
    : m_document(other.m_document), m_responseId(other.m_responseId), m_helpId(other.m_helpId) {
  InitPairs();
}

OoAnovaView::~OoAnovaView() {
  // The palettes go with the base view.
  m_bookmarks = nullptr;
  m_bookmarksPage = nullptr;
  m_logToolbox = nullptr;
  m_logPage = nullptr;
  m_xToolbox = nullptr;
  m_zToolbox = nullptr;
  m_vToolbox = nullptr;
  m_varCovToolbox = nullptr;
}

// Looked up on every call, so a caller sees the analysis the document holds at that moment.
// Callers keep the returned pointer in a local for as long as they use the analysis.
std::shared_ptr<OoAnalysisData> OoAnovaView::Analysis() const { return m_document.GetOrCreateAnalysis(m_responseId); }

void OoAnovaView::InitPairs() {
  // Starts with everything enabled and hidden; the lines below then make the exceptions.
  std::fill(std::begin(m_enabled), std::end(m_enabled), 1);
  std::fill(std::begin(m_shown), std::end(m_shown), 0);
  m_shown[kAnnotated] = AnnotationPreference();
  m_shown[kBookmarks] = 1;
  // Only a mixed model that already has results can settle the VarCov flag here. In other cases it
  // stays 1, and for a mixed model CreateMatrixToolboxes decides it again.
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  if (analysis != nullptr && analysis->IsMixedModel() && analysis->GetAnovaResults() != nullptr)
    m_enabled[kVarCov] = VarianceComponentsEstimated(*analysis) ? 1 : 0;
}

// The palettes are hidden but their pointers are kept, so the null tests in the Create methods
// find them and build no second set. The casts give the braced list a single element type, which
// the loop needs, and palettes not yet made are skipped as null.
void OoAnovaView::HideToolboxes() {
  for (OoToolbox* toolbox :
       {m_bookmarks, m_logToolbox, static_cast<OoToolbox*>(m_xToolbox), static_cast<OoToolbox*>(m_zToolbox),
        static_cast<OoToolbox*>(m_vToolbox), static_cast<OoToolbox*>(m_varCovToolbox)})
    if (toolbox != nullptr) toolbox->Hide();
}

// The cases that cannot be analysed are turned away first, each with its reason, so Analyze runs
// only for a response with data of its own.
bool OoAnovaView::CanCreateWindow(std::string& reason) {
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  if (analysis == nullptr) {
    reason = "The response has no analysis.";
    return false;
  }
  if (analysis->HasNoData()) {
    reason = kNoResponseDataReason;
    return false;
  }
  if (analysis->IsSimulatedFromEquation()) {
    reason = "Response is Equation Only";
    return false;
  }
  // Any one of three conditions starts a new analysis: the document does not count the response as
  // analyzable, there are no results, or the results ask for recalculation. The null test must
  // stand before NeedsRecalculation.
  const std::shared_ptr<AnovaResults> results = analysis->GetAnovaResults();
  if (!m_document.IsResponseAnalyzable(m_responseId) || results == nullptr || results->NeedsRecalculation()) {
    // A runtime_error becomes the reason for having no window; exceptions of other types pass on
    // to the caller.
    try {
      analysis->Analyze(false);
    } catch (const std::runtime_error& error) {
      reason = error.what();
      return false;
    }
  }
  return true;
}

OoPrintableWindow* OoAnovaView::CreateWindow() {
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  // Reads the results again instead of taking them from CanCreateWindow, which should have
  // succeeded before this is called; with no results it throws.
  const std::shared_ptr<AnovaResults> results = analysis != nullptr ? analysis->GetAnovaResults() : nullptr;
  if (results == nullptr) throw std::runtime_error("Missing ANOVA data!");
  const OoWaitCursor wait;
  OoDesign& design = m_document.GetDesign();
  // The mixed-model test comes first because the REML report takes the annotation as an argument,
  // while the other ANOVA reports have one builder for the annotated form and one for the plain
  // form. A design whose GetFactorCount(false) is 0 has no terms to annotate and gets the
  // simple-sample report.
  if (design.GetFactorCount(false) > 0) {
    if (analysis->IsMixedModel())
      m_report = CreateREMLReport(results, &design, m_shown[kAnnotated] != 0);
    else if (m_shown[kAnnotated] != 0)
      m_report = CreateAnovaHighlightsReport(results, &design, analysis->GetAlternativeAnovaResults());
    else
      m_report = CreateAnovaReport(results, &design, analysis->GetAlternativeAnovaResults());
    // Saved each time such a report is built, so the next view or clone starts with the same
    // choice through AnnotationPreference.
    GetGeneralPrefs().SetValue(OoGeneralPrefs::kAnovaAnnotation, OoValue(m_shown[kAnnotated] != 0 ? 1 : 0));
    SaveRememberedOptions(GetGeneralPrefs());
    m_enabled[kAnnotated] = 1;
  } else {
    m_report = CreateSimpleSampleReport(results, &design);
    // Only the enabled flag changes: the user's annotation choice and the saved preference stay as
    // they were.
    m_enabled[kAnnotated] = 0;
  }
  // The page is null until the palette has been made. When the window is rebuilt later, the
  // existing page receives the new grid and the new report's sections.
  return NewBookmarkedReportGrid(*this, m_report, {kAnovaGridId, "OoAnovaView", m_helpId, m_shown[kCellBorders] != 0},
                                 m_bookmarksPage);
}

OoView* OoAnovaView::Clone() { return new OoAnovaView(CloneTag{}, *this); }

// Keys of the grid itself and of jumps to the top or to a section only concern the position in the
// report, so they must not rebuild it. The section ids come from the current report; without one,
// only the two fixed ids are exempt. Everything else is left to the base view.
bool OoAnovaView::NeedsRefreshAfter(const OoPropertyKey& key) {
  if (key.id == kAnovaGridId || key.id == kBookmarkTop) return false;
  if (m_report) {
    const std::vector<int>& ids = m_report->GetSectionIds();
    if (std::find(ids.begin(), ids.end(), key.id) != ids.end()) return false;
  }
  return OoView::NeedsRefreshAfter(key);
}

// Each key added here is one of kMenuKeys, through which LinkValues ties the item to its shown and
// enabled values. An item with a new key needs a Feature and an entry in both tables. Until the
// response is analyzable nothing is added, not even the pop-out items.
void OoAnovaView::AddViewMenuItems(OoMenu& menu) {
  if (!m_document.IsResponseAnalyzable(m_responseId)) return;
  menu.AddCheckItem(kAnovaMenuAnnotated, "&Annotated ANOVA");
  menu.AddSeparator();
  menu.AddCheckItem(kAnovaMenuCellBorders, "Show Cell &Borders");
  AddPopOutAndBarItems(menu);
  menu.AddSeparator();
  menu.AddCheckItem(kAnovaMenuX, "Show &X Matrix");
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  // Z, V and VarCov are offered for a mixed model only, matching the early return in
  // CreateMatrixToolboxes.
  if (analysis != nullptr && analysis->IsMixedModel()) {
    menu.AddCheckItem(kAnovaMenuZ, "Show &Z Matrix");
    menu.AddCheckItem(kAnovaMenuV, "Show &V Matrix");
    menu.AddCheckItem(kAnovaMenuVarCov, "Show Random VarCov Matrix");
  }
  menu.AddCheckItem(kAnovaMenuLog, "Show Selection &Log");
  menu.AddSeparator();
  menu.AddCheckItem(kAnovaMenuBookmarks, "Show Book&marks");
}

void OoAnovaView::CreateBookmarksToolbox() {
  if (m_bookmarks != nullptr) return;
  const OoBookmarksPalette palette = AddBookmarksPalette(*this, kAnovaBookmarksToolbox, m_report.get());
  m_bookmarks = palette.toolbox;
  m_bookmarksPage = palette.page;
}

void OoAnovaView::CreateSelectionLogToolbox(OoAnalysisData& analysis) {
  if (m_logToolbox != nullptr) return;
  const OoStepwiseChoices& settings = analysis.GetSelectionSettings();
  // A model chosen by hand has no log. Both values are cleared, so the linked menu item is neither
  // checked nor available. The toolbox pointer stays null, so a later call tests the method again.
  if (settings.method == OoStepwiseChoices::kManual) {
    m_shown[kLog] = 0;
    m_enabled[kLog] = 0;
    return;
  }
  // A missing total and a zero block sum are what a mixed model, or an analysis without results,
  // passes to the report; otherwise the ANOVA's own sums replace them.
  OoSumSquares total(kMissingValue, 0);
  OoSumSquares block(0.0, 0);
  const std::shared_ptr<AnovaResults> results = analysis.GetAnovaResults();
  if (!analysis.IsMixedModel() && results != nullptr) {
    total = results->correctedTotal;
    block = results->blocks;
  }
  const std::shared_ptr<SelectionReport> report =
      CreateSelectionReport(analysis.CopySelectionLog(), settings, total, block, analysis.IsMixedModel());
  m_logToolbox = CreateToolbox(GetHostPane(), kAnovaLogToolbox, "Model Selection Log");
  m_logPage = new OoTableDialog(GetHostPane(), std::make_shared<OoReportTable>(report));
  m_logToolbox->AddPage(m_logPage, "Model Selection Log");
  AddToolbox(m_logToolbox);
}

void OoAnovaView::CreateMatrixToolboxes(OoAnalysisData& analysis) {
  OoDocument* document = &m_document;
  const int id = m_responseId;
  // Captures the document and the id by value, not the view or the analysis, so each matrix is
  // made from the analysis current when the palette asks for it. The document must outlive the
  // palettes. The makers below return null if there is no analysis.
  const auto analysisOf = [document, id] { return document->GetOrCreateAnalysis(id); };
  if (m_xToolbox == nullptr) {
    m_xToolbox = new MatrixToolbox<OoMatrix>(GetHostPane(), kAnovaXToolbox, "X matrix", true, [analysisOf] {
      const std::shared_ptr<OoAnalysisData> a = analysisOf();
      return a != nullptr ? MakeAnovaXMatrix(*a) : nullptr;
    });
    // The X matrix takes its runs from AnovaXRuns, whereas Z and V label theirs from the
    // preanalysis.
    m_xToolbox->AddMatrixPage(UsedRunNumberLabels(AnovaXRuns(analysis)), AnovaXColumnLabels(analysis), 2176, 2177,
                              false, true, "X");
    AddToolbox(m_xToolbox);
  }
  // For other models the Z, V and VarCov pointers stay null, which HideToolboxes allows for.
  if (!analysis.IsMixedModel()) return;
  const OoChoiceList runs = UsedRunNumberLabels(analysis.GetPreanalysis());
  if (m_zToolbox == nullptr) {
    m_zToolbox = new MatrixToolbox<arma::Mat<float>>(GetHostPane(), kAnovaZToolbox, "Z matrix", true, [analysisOf] {
      const std::shared_ptr<OoAnalysisData> a = analysisOf();
      return a != nullptr ? MakeAnovaZMatrix(*a) : nullptr;
    });
    m_zToolbox->AddMatrixPage(runs, AnovaZColumnLabels(analysis), 2197, 2198, true, true, "Z");
    AddToolbox(m_zToolbox);
  }
  if (m_vToolbox == nullptr) {
    m_vToolbox = new MatrixToolbox<arma::Mat<double>>(GetHostPane(), kAnovaVToolbox, "V matrix", true, [analysisOf] {
      const std::shared_ptr<OoAnalysisData> a = analysisOf();
      return a != nullptr ? MakeAnovaVMatrix(*a) : nullptr;
    });
    // V has a row and a column for each run, so the same labels serve both ways.
    m_vToolbox->AddMatrixPage(runs, runs, 2203, 2204, true, true, "V");
    AddToolbox(m_vToolbox);
  }
  // The fit the window was made from decides (the view may have been made
  // before the response was analysed).
  if (m_varCovToolbox == nullptr) m_enabled[kVarCov] = VarianceComponentsEstimated(analysis) ? 1 : 0;
  // Without estimated components no palette is made and the flag stays 0, which disables the
  // linked menu item. The flag is worked out anew on each call until the palette exists, and is
  // then left alone.
  if (m_varCovToolbox == nullptr && m_enabled[kVarCov] != 0) {
    m_varCovToolbox = new MatrixToolbox<arma::Mat<double>>(GetHostPane(), kAnovaVarCovToolbox, "Random VarCov matrix",
                                                           true, [analysisOf] {
                                                             const std::shared_ptr<OoAnalysisData> a = analysisOf();
                                                             return a != nullptr ? MakeRandomVarCovMatrix(*a) : nullptr;
                                                           });
    const OoChoiceList terms = RandomTermLabels(analysis);
    m_varCovToolbox->AddMatrixPage(terms, terms, 2199, 2200, false, true, "VarCov");
    AddToolbox(m_varCovToolbox);
  }
}

// Does nothing before there are results. As the pointers are then still null, a later call can
// make the palettes, and repeated calls add only what is missing.
void OoAnovaView::CreateToolboxes() {
  const std::shared_ptr<OoAnalysisData> analysis = Analysis();
  if (analysis == nullptr || analysis->GetAnovaResults() == nullptr) return;
  CreateBookmarksToolbox();
  CreateSelectionLogToolbox(*analysis);
  CreateMatrixToolboxes(*analysis);
}

// A feature's menu key and its palette id are bound to the same ints, which keeps the check mark
// and the palette in step. For kX (3), keys 6004 and 32004 both link to m_shown[3], and their
// "enab" keys to m_enabled[3]. The links take the addresses of array elements, so the arrays must
// stay in place while linked.
void OoAnovaView::LinkValues() {
  for (int f = 0; f < kFeatureCount; ++f) {
    LinkValue(OoPropertyKey(kMenuKeys[f]), OoLink(&m_shown[f]));
    // Cell borders can be switched at any time, so that item has no enabled link.
    if (f != kCellBorders) LinkValue(OoPropertyKey(kMenuKeys[f], "enab"), OoLink(&m_enabled[f]));
    if (kToolboxIds[f] == 0) continue;
    LinkValue(OoPropertyKey(kToolboxIds[f]), OoLink(&m_shown[f]));
    LinkValue(OoPropertyKey(kToolboxIds[f], "enab"), OoLink(&m_enabled[f]));
  }
}

std::string OoAnovaView::GetHelpMessage(int index) {
  if (index == 1000) return "Toggle annotations for ANOVA report on/off";
  if (index == 1001) return "Toggle cell borders on/off";
  if (index == kCmdPopOutView) return "Copies the current view to a separate window";
  return "Missing help message.";
}

OoView* NewAnovaView(OoDocument& document, OoNodeId id) {
  const OoWaitCursor wait;
  return new OoAnovaView(document, id);
}
