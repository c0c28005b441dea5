// The Diagnostics view, its window, report and tool pages over the
// quick-start factorial fitted by A + B + C + AC.
//
// Case statistics (R, d as in the graph view tests, fit <- lm(y ~ A + B + C + A:C, d)):
//   hatvalues(fit)        0.625 for every run
//   residuals(fit)[5]     1;   rstandard(fit)[5] 1.26491;  rstudent(fit)[5] 1.51186
//   cooks.distance(fit)[5] 0.533333; dffits(fit)[5] 1.95180
//   run 1: residual 0.5, rstandard 0.632456, rstudent 0.554700,
//          cooks.distance 0.133333, dffits 0.716115
#include "ui/views/analysis/diagnostics/OoDiagnosticsView.h"
#include "ui/views/analysis/diagnostics/OoDiagDialog.h"
#include "ui/views/analysis/diagnostics/OoDiagReportGridView.h"
#include "ui/views/analysis/diagnostics/OoDiagnosticsWindow.h"

#include "analysis/response/OoAnalysisData.h"
#include "analysis/response/OoCaseDiagnostics.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "document/study/OoNodeTree.h"
#include "drawing/elements/OoLabel.h"
#include "graphs/base/MessageGraph.h"
#include "graphs/base/OoGraphData.h"
#include "factors/response/OoTransform.h"
#include "graphs/diagnostic/OoDiagGraphData.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "reports/analysis/OoDiagnosticsReport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "script/ScriptAnalysisCommands.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ProgramRun.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/controls/OoTabControl.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/windows/OoWindow.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/grid/OoCellRange.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/graphs/OoGraphWindow.h"
#include "ui/views/graphs/tests/EditorDialogs.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/minifram.h>
#include <wx/notebook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif

#include <filesystem>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

// The program is run once for the whole suite, and the folder, the run's result and the path of
// the fitted study are shared. Each test then loads that study into a document of its own, so a
// changed model, transformation or highlight in one test does not reach the next.
class FittedDiagnosticsTest : public ::testing::Test {
 protected:
  // Both input files are copied into one temporary folder, because the script is passed to the
  // program by its bare name with that folder as the last argument. A failing run is not reported
  // here; the exit status is kept for SetUp to check.
  static void SetUpTestSuite() {
    s_config = new testsupport::TempConfigFolder("vq10-diagnostics");
    const fs::path folder(s_config->Root().string());
    const fs::path script = fs::path(VQ10_EXAMPLES).parent_path() / "ui/views/graphs/tests/data/fitted-factorial.xml";
    fs::copy_file(fs::path(VQ10_EXAMPLES) / "quickstart" / "factorial.vqpx", folder / "factorial.vqpx");
    fs::copy_file(script, folder / "fitted-factorial.xml");
    s_run = testsupport::RunProgram(VQ10_PROGRAM, {"-randoff", "fitted-factorial.xml"}, folder);
    s_fitted = folder / "fitted.vqpx";
  }
  static void TearDownTestSuite() {
    delete s_config;
    s_config = nullptr;
  }
  void SetUp() override {
    // A failed program run stops each test here and prints the program's error output, so the
    // missing fitted.vqpx does not show up as a puzzling load failure.
    ASSERT_EQ(s_run.exitStatus, 0) << s_run.err;
    InstallWindowDrawingHooks();
    ASSERT_TRUE(LoadDocumentFile(document, OoFileName(s_fitted.string()), 0));
    analysis = document.GetOrCreateAnalysis(document.GetDesign().GetResponseId(0));
    ASSERT_TRUE(analysis);
    // The fit is computed only when the loaded study does not already bring one that is ready; the
    // tests below count on IsModelReady being true from the start.
    if (!analysis->IsModelReady()) analysis->Analyze(true);
    ASSERT_TRUE(analysis->IsModelReady());
    // Placed at the screen's origin with an 800 by 600 client area. ShownView relies on both when
    // it sizes the view and moves the palette to x 860.
    m_frame = new wxFrame(nullptr, wxID_ANY, "diagnostics", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(800, 600);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // Destroying a top-level wxWidgets window only queues its deletion. The yield lets the queue
    // run while the drawing hooks are still installed.
    m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  static inline testsupport::TempConfigFolder* s_config = nullptr;
  static inline testsupport::ProgramRun s_run;
  static inline fs::path s_fitted;

  OoDocument document;
  std::shared_ptr<OoAnalysisData> analysis;
  wxFrame* m_frame = nullptr;
};

// A view of the response in the frame, its window made and its palette
// shown clear of the frame.
struct ShownView {
  // The pane must be set before the window is rebuilt, since the window is made inside it, and the
  // tool is moved only once ShowToolboxes has had its chance to make it. The bounds repeat the
  // frame's client size, so the view fills the frame in the saved pictures.
  explicit ShownView(OoDocument& document, wxFrame* frame) : view(new OoDiagnosticsView(document, 0)) {
    view->SetHostPane(frame);
    view->RebuildWindow(true);
    view->SetWindowBounds(OoRect{0, 0, 800, 600}, true);
    view->BuildMenu();
    view->ShowToolboxes(true);
    if (OoToolbox* tool = view->GetToolbox()) tool->MoveTo(OoPoint{860, 40});
    // The condition is never true, so this simply lets events run until the limit of 50 is used
    // up. The other helpers wait in the same way.
    PumpUntil([] { return false; }, 50);
  }
  // A test's locals end before TearDown, so the view is deleted while the frame that hosts it
  // still exists.
  ~ShownView() { OoView::DeleteView(view); }
  // Page 0 holds the residual plots and page 1 the influence plots. The result is null without a
  // tool or when the page is of another type; PressButton and Choose report that as a failure.
  OoDiagDialog* Page(int index) const {
    OoToolbox* tool = view->GetToolbox();
    return tool != nullptr ? dynamic_cast<OoDiagDialog*>(tool->GetPage(index)) : nullptr;
  }
  OoDiagnosticsView* view;
};

// The click is sent straight to the button's event handler, so neither the pointer nor the focus
// matters. The id is the page's control id, while the event carries the wx id of the window found.
// A failed ASSERT leaves only this helper; the calling test carries on with its next line.
void PressButton(OoDialog* page, int id) {
  ASSERT_NE(page, nullptr);
  wxWindow* button = FindControl(page->GetWindow(), id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, button->GetId());
  click.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 30);
}

// SetSelection on a wxChoice changes the selection without sending an event, so the choice event
// is built by hand with the same position. Without it the page would show the new entry but never
// act on it.
void Choose(OoDialog* page, int id, int position) {
  ASSERT_NE(page, nullptr);
  auto* box = dynamic_cast<wxChoice*>(FindControl(page->GetWindow(), id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(position);
  wxCommandEvent chosen(wxEVT_CHOICE, box->GetId());
  chosen.SetEventObject(box);
  chosen.SetInt(position);
  box->GetEventHandler()->ProcessEvent(chosen);
  PumpUntil([] { return false; }, 30);
}

// The fit has five coefficients, the intercept with A, B, C and AC, over eight runs. That gives
// the figures by hand: for the run with response 52, Cook's distance is 1.26491 squared, 1.6,
// divided by 5 and multiplied by 0.625 / 0.375, which is 0.533333.
TEST_F(FittedDiagnosticsTest, CaseStatisticsOfTheFit) {
  OoDiagnosticsView view(document, 0);
  std::string reason;
  ASSERT_TRUE(view.CanCreateWindow(reason));
  const OoCaseDiagnostics* cases = analysis->GetCaseDiagnostics(false);
  ASSERT_NE(cases, nullptr);
  ASSERT_EQ(cases->actual.size(), 8u);
  struct Case {
    double actual;
    double predicted;
    double residual;
    double internal;
    double external;
    double cooks;
    double dffits;
  };
  // The two runs are looked up by their response, 52 and 60, so the test does not depend on the
  // order in which the cases are stored.
  for (const Case& c : {Case{52, 51, 1, 1.26491, 1.51186, 0.533333, 1.95180},
                        Case{60, 59.5, 0.5, 0.632456, 0.554700, 0.133333, 0.716115}}) {
    bool found = false;
    for (std::size_t i = 0; i < cases->actual.size(); ++i) {
      if (cases->actual[i] != c.actual) continue;
      found = true;
      // Predicted values and residuals are exact decimals and get a tight tolerance. The others
      // allow for the rounding of the reference figures: 5e-6 is half a unit in the fifth decimal
      // of 1.26491, 5e-7 half a unit in the sixth of 0.533333.
      EXPECT_NEAR(cases->predicted[i], c.predicted, 1e-9);
      EXPECT_NEAR(cases->residuals[i], c.residual, 1e-9);
      EXPECT_NEAR(cases->internallyStudentized[i], c.internal, 5e-6);
      EXPECT_NEAR(cases->externallyStudentized[i], c.external, 5e-6);
      EXPECT_NEAR(cases->cooksDistance[i], c.cooks, 5e-7);
      EXPECT_NEAR(cases->dffits[i], c.dffits, 5e-6);
    }
    // Without this check a response that matches no case would skip all the comparisons and pass.
    EXPECT_TRUE(found) << c.actual;
  }
  // Leverages add up to the number of coefficients, and this balanced design shares them evenly: 5
  // / 8 = 0.625.
  for (std::size_t i = 0; i < cases->leverage.size(); ++i) EXPECT_NEAR(cases->leverage[i], 0.625, 1e-12);
  // The report: leverage 0.625 on every case row.
  view.GetGraphData()->SetGraphType(kDiagCaseStatistics);
  view.ResetChoices(false);
  view.SetHostPane(m_frame);
  // The graph type was set to the case statistics beforehand, so the window built here is the
  // report's, and GetReport has a report to return.
  view.RebuildWindow(true);
  ASSERT_TRUE(view.GetReport());
  int caseRows = 0;
  for (const std::string& line : testsupport::SplitReportLines(testsupport::WriteTabText(*view.GetReport()))) {
    const OoStringArray cells(line, "\t");
    // Case rows are told from titles and headings by their ten cells and a first cell that starts
    // with a digit. The cast is needed because isdigit is undefined for a negative char. Cell 4 is
    // the leverage.
    if (cells.size() != 10 || cells[0].empty() || !std::isdigit(static_cast<unsigned char>(cells[0][0]))) continue;
    ++caseRows;
    EXPECT_EQ(cells[4], "0.625") << line;
  }
  // Also guards the filter above: if it matched no line, the leverage check would never have run.
  EXPECT_EQ(caseRows, 8);
  // This view is a plain local without ShownView's clean-up, so its window is taken down here,
  // before the frame goes.
  view.DestroyWindow();
}

TEST_F(FittedDiagnosticsTest, NormalPlotHoldsEveryRun) {
  ShownView shown(document, m_frame);
  auto* window = dynamic_cast<OoDiagnosticsWindow*>(shown.view->GetWindow());
  ASSERT_NE(window, nullptr);
  // No graph has been chosen yet, so this is the view's default.
  EXPECT_EQ(shown.view->GetShownGraph(), kDiagNormalProb);
  EXPECT_EQ(window->GetHelpId(), 6520);  // the normal plot's own topic
  const fs::path csv = fs::path(s_config->Root().string()) / "normal.csv";
  window->ExportToFile(32790, csv.string());
  std::ifstream in(csv);
  std::string line;
  int points = 0;
  // A line counts as a point when at least two of its cells begin with a number. A line "1.5,52"
  // counts, while a heading made of words gives no numbers and is passed over. strtod leaves end
  // at the start of the text when it can read nothing.
  while (std::getline(in, line)) {
    const OoStringArray cells(line, ",");
    int numbers = 0;
    for (const std::string& cell : cells) {
      char* end = nullptr;
      std::strtod(cell.c_str(), &end);
      if (!cell.empty() && end != cell.c_str()) ++numbers;
    }
    if (numbers >= 2) ++points;
  }
  EXPECT_EQ(points, 8);
}

TEST_F(FittedDiagnosticsTest, AModelWithoutTermsAndAModelNotAnalyzed) {
  // A copy of the fitted model is kept, because the second half of the test needs a model that is
  // present but not analysed, which differs from having none.
  const OoUserModel fitted = analysis->GetUserModel();
  analysis->SetUserModel(OoUserModel());
  try {
    // The call is expected to throw, so the delete runs only if a view is made after all; it then
    // frees the view before the failure is recorded.
    delete NewDiagnosticsView(document, OoNodeId(kNodeDiagnostics, 0));
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Unable to create Diagnostics. No model was selected.");
  }
  analysis->SetUserModel(fitted);
  // A new transformation drops the fit: the model is there, not analysed.
  OoTransform log;
  MakeTransform(log, kTransformNaturalLog, false, 0.0, 0.0);
  analysis->SetTransform(log);
  // Both conditions are checked first, since they separate this case from the one above: there is
  // a model, but its fit is gone.
  ASSERT_TRUE(analysis->HasModel());
  ASSERT_FALSE(analysis->IsModelReady());
  // The recorder has to be in place before CanCreateWindow is called, as the refusal arrives
  // through a message box and not through an exception.
  testsupport::MessageBoxRecorder boxes;
  OoDiagnosticsView view(document, 0);
  // Starting with some text shows that CanCreateWindow empties the reason. The user has already
  // been told by the message box, so nothing is left for the caller to report.
  std::string reason = "before";
  EXPECT_FALSE(view.CanCreateWindow(reason));
  EXPECT_EQ(reason, "");
  // Comparing the whole list also proves that the box came up exactly once.
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{147}));
}

// A least-squares fit has DFBETAS but no covariance graph. ResidualKindsFallBackToWhatTheFitOffers
// covers the opposite case by marking the data as a random model.
TEST_F(FittedDiagnosticsTest, MenuOffersTheLeastSquaresGraphsAndItsHelp) {
  OoDiagnosticsView view(document, 0);
  std::string reason;
  ASSERT_TRUE(view.CanCreateWindow(reason));
  view.BuildMenu();
  std::vector<std::string> texts;
  for (const auto& item : view.GetViewMenu().GetItems()) texts.push_back(item.text);
  // Whole item texts are compared, so the ampersand that marks the access key must stand in the
  // same place.
  const auto has = [&texts](const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  EXPECT_TRUE(has("&Externally Studentized Residuals"));
  EXPECT_TRUE(has("Runs vs DF&BETAS"));
  EXPECT_FALSE(has("Runs vs Covariance"));
  EXPECT_FALSE(has("Unadjusted &Model"));
  EXPECT_EQ(view.GetHelpMessage(32684), "Copies the current view to a separate window");
  EXPECT_EQ(view.GetHelpMessage(1000), "Show plots using real residual values");
  EXPECT_EQ(view.GetHelpMessage(1003), "Use to verifiy normal distribution of residuals");
  // An id without a help text gets this fixed message, not an empty string.
  EXPECT_EQ(view.GetHelpMessage(999), "Missing help message");
}

TEST_F(FittedDiagnosticsTest, ClearPointsLeavesTheBoxCoxPlotAndClearsTheNormalPlot) {
  OoDesign& design = document.GetDesign();
  const int id = design.GetResponseId(0);
  // The highlights are set before the view is made and must survive the first press of the clear
  // button, which comes while the Box-Cox plot is shown.
  design.SetRunHighlighted(0, true);
  design.SetRunHighlighted(3, true);
  ShownView shown(document, m_frame);
  PressButton(shown.Page(0), 110);
  EXPECT_EQ(shown.view->GetShownGraph(), kDiagBoxCox);
  PressButton(shown.Page(0), kDiagClearPoints);
  EXPECT_TRUE(design.IsRunHighlighted(0, id));
  EXPECT_TRUE(design.IsRunHighlighted(3, id));
  PressButton(shown.Page(0), 106);
  EXPECT_EQ(shown.view->GetShownGraph(), kDiagNormalProb);
  PressButton(shown.Page(0), kDiagClearPoints);
  // Every run is checked, not just runs 0 and 3, so the button must leave no highlight at all on
  // this response.
  for (int run = 0; run < design.GetRunCount(); ++run) EXPECT_FALSE(design.IsRunHighlighted(run, id)) << run;
}

TEST_F(FittedDiagnosticsTest, SortChoicesAreKeptInThePreferences) {
  // Known starting values, run order and ascending, that differ from what is chosen below; the
  // later checks can therefore pass only if the choices were really stored.
  testsupport::ScopedPreference column(GetGeneralPrefs(), OoGeneralPrefs::kDiagnosticsSortColumn,
                                       OoValue(std::string("RunOrder")));
  testsupport::ScopedPreference ascending(GetGeneralPrefs(), OoGeneralPrefs::kDiagnosticsSortAscending, OoValue(1));
  {
    ShownView shown(document, m_frame);
    PressButton(shown.Page(1), kDiagReportButton);
    ASSERT_EQ(shown.view->GetShownGraph(), kDiagCaseStatistics);
    // Position 4 of the column list is Leverage and position 1 of the direction list is
    // descending. They are stored as the column's name and as 0 for the ascending flag.
    Choose(shown.Page(1), kDiagSortColumnList, 4);
    Choose(shown.Page(1), kDiagSortDirectionList, 1);
  }
  EXPECT_EQ(GetGeneralPrefs().GetText(OoGeneralPrefs::kDiagnosticsSortColumn), "Leverage");
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kDiagnosticsSortAscending), 0);
  // A second view, made after the first was deleted at the end of the block, has to turn the
  // stored name "Leverage" back into column 4.
  OoDiagnosticsView next(document, 0);
  EXPECT_EQ(next.GetSortColumn(), 4);
  EXPECT_EQ(next.GetSortPosition(), 4);
  EXPECT_FALSE(next.IsAscending());
  // Random Cook's distances are no column of a least-squares fit.
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kDiagnosticsSortColumn, OoValue(std::string("Cook's D Random")));
  OoDiagnosticsView lacking(document, 0);
  // The name is still recognised as column 9, but the list for this fit has no such entry, so the
  // position is -1. Column and list position are thus separate numbers, even though both were 4
  // above.
  EXPECT_EQ(lacking.GetSortColumn(), 9);
  EXPECT_EQ(lacking.GetSortPosition(), -1);
}

// Button icons widen the page by 20, from 125 to 145, and a popped-out page is 20 shorter, 236 in
// place of 256. The residual and the influence page have the same size.
TEST_F(FittedDiagnosticsTest, PageSizesByIconsAndPopOut) {
  OoDiagGraphData& data = *analysis->GetDiagGraphData();
  ASSERT_TRUE(data.hasFactors);
  struct Case {
    bool icons;
    bool residual;
    bool popOut;
    OoSize size;
  };
  for (const Case& c : {Case{false, true, false, {125, 256}}, Case{true, true, false, {145, 256}},
                        Case{false, true, true, {125, 236}}, Case{false, false, false, {125, 256}}}) {
    // Set before the page is constructed, so that the page is built under the preference being
    // tested.
    testsupport::ScopedPreference icons(GetGeneralPrefs(), OoGeneralPrefs::kShowButtonIcons, OoValue(c.icons ? 1 : 0));
    const auto page = std::make_unique<OoDiagDialog>(m_frame, data, c.residual, c.popOut);
    EXPECT_EQ(page->GetPageSize().width, c.size.width) << c.icons << c.residual << c.popOut;
    EXPECT_EQ(page->GetPageSize().height, c.size.height) << c.icons << c.residual << c.popOut;
  }
}

// The test changes the graph data directly and then calls UpdateControls, because the page does
// not follow the data until it is told to.
TEST_F(FittedDiagnosticsTest, InfluencePageFollowsTheShownGraph) {
  std::string reason;
  OoDiagnosticsView view(document, 0);
  ASSERT_TRUE(view.CanCreateWindow(reason));
  OoDiagGraphData& data = *view.GetGraphData();
  auto* page = new OoDiagDialog(m_frame, data, false, false);
  ASSERT_TRUE(page->CreateModeless());
  // IsShown reports the control's own flag, whether or not the windows around it are visible.
  const auto shown = [page](int id) { return FindControl(page->GetWindow(), id)->IsShown(); };
  data.SetGraphType(kDiagCaseStatistics);
  page->UpdateControls();
  EXPECT_TRUE(shown(kDiagSortGroup));
  EXPECT_TRUE(shown(kDiagSortColumnList));
  EXPECT_TRUE(shown(kDiagSortDirectionList));
  EXPECT_FALSE(shown(kDiagColorByLabel));
  // The report has no points to clear, so the button is disabled, though not hidden; on the
  // leverage plot below it is enabled again.
  EXPECT_FALSE(FindControl(page->GetWindow(), kDiagClearPoints)->IsEnabled());
  data.SetGraphType(kDiagLeverage);
  page->UpdateControls();
  EXPECT_FALSE(shown(kDiagSortGroup));
  EXPECT_TRUE(shown(kDiagColorByLabel));
  EXPECT_TRUE(FindControl(page->GetWindow(), kDiagClearPoints)->IsEnabled());
  // The pressed button is the one of the shown graph's place: Cook's
  // distance for the random Cook's distance, DFBETAS for both covariance
  // graphs.
  const auto pressed = [page](int id) {
    // A button's value is read through the property key (0, 0), and nonzero means pressed. A
    // control that cannot be found counts as not pressed.
    OoValue value;
    OoWnd* button = page->FindControl(id);
    return button != nullptr && button->GetValue(OoPropertyKey(0, 0), value) && value.ToInt() != 0;
  };
  struct Press {
    int type;
    int button;
  };
  for (const Press& p : {Press{kDiagCooksDistanceRandom, 114}, Press{kDiagCovarianceRatio, kDiagDfbetasButton},
                         Press{kDiagCovarianceTrace, kDiagDfbetasButton}, Press{kDiagLeverage, 113}}) {
    data.SetGraphType(p.type);
    // Two pairs of graphs share a button, and a choice field tells the members apart: 1 stands for
    // the random Cook's distance and for the covariance trace. Both fields go back to 0 after each
    // case, so that they do not carry over into the next.
    if (p.type == kDiagCooksDistanceRandom) data.cooksChoice = 1;
    if (p.type == kDiagCovarianceTrace) data.covarianceChoice = 1;
    page->UpdateControls();
    // All five buttons are compared, which proves that the expected one is pressed and that the
    // other four are not.
    for (const int id : {114, 113, 115, kDiagDfbetasButton, kDiagReportButton})
      EXPECT_EQ(pressed(id), id == p.button) << p.type << " " << id;
    data.cooksChoice = 0;
    data.covarianceChoice = 0;
  }
  // The page's tab brought to front: its remembered graph comes back.
  data.influenceListPos = OoDiagGraphData::PositionOfGraphType(kDiagRunsVsDFFITS);
  data.SetGraphType(kDiagNormalProb);
  // Stands in for the palette's tab strip telling the page that it has come to the front. The
  // normal plot was set just before, so only the remembered position can bring the DFFITS graph
  // back.
  page->Notify(OoPropertyKey(kPaletteTabStripId, 0));
  EXPECT_EQ(data.GetShownGraphType(), kDiagRunsVsDFFITS);
  // The influence list has taken over as the source of the shown graph, so the residual list must
  // be marked inactive.
  EXPECT_EQ(data.residualListActive, 0);
  page->EndDialog(0);
}

// A left press on the palette tab of that title.
void ClickPaletteTab(OoToolbox& tool, const std::string& title) {
  ASSERT_NE(tool.GetClient(), nullptr);
  OoTabControl* strip = tool.GetClient()->GetTabControl();
  ASSERT_NE(strip, nullptr);
  const std::vector<std::string>& titles = strip->GetTitles();
  const auto found = std::find(titles.begin(), titles.end(), title);
  ASSERT_NE(found, titles.end()) << title;
  const int tab = static_cast<int>(found - titles.begin());
  // The tab strip may be a native notebook or a control that handles its own mouse presses, and
  // each needs its own way of changing tabs. SetSelection sends the page-change events that
  // ChangeSelection would leave out.
  if (auto* notebook = dynamic_cast<wxNotebook*>(strip->GetPeer())) {
    // The desktop's tabs: the change a click makes, with its events.
    notebook->SetSelection(static_cast<std::size_t>(tab));
    PumpUntil([] { return false; }, 60);
    return;
  }
  // Without a notebook, the press lands in the middle of the tab: a tab from 10 to 70 is pressed
  // at x 40.
  const OoRect r = strip->GetTabRect(tab);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  press.SetPosition(wxPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  press.SetEventObject(strip->GetPeer());
  strip->GetPeer()->GetEventHandler()->ProcessEvent(press);
  PumpUntil([] { return false; }, 60);
}

// The texts drawn by the window's graph.
std::vector<std::string> GraphTexts(OoView& view) {
  std::vector<std::string> texts;
  auto* window = dynamic_cast<OoGraphWindow*>(view.GetWindow());
  // When the window is not a graph window, as with the report, or holds no graph, the list is
  // empty and the caller's search simply fails.
  if (window == nullptr || window->GetFirstGraph() == nullptr) return texts;
  for (const auto& graphic : window->GetFirstGraph()->GetGraphics())
    if (const auto* label = dynamic_cast<const OoLabel*>(graphic.get())) texts.push_back(label->GetString());
  return texts;
}

// The button's value says pressed, and the desktop draws it so.
bool Pressed(OoDiagDialog* page, int id) {
  OoValue value;
  OoWnd* button = page != nullptr ? page->FindControl(id) : nullptr;
  const bool pushed = button != nullptr && button->GetValue(OoPropertyKey(0, 0), value) && value.ToInt() != 0;
#ifdef VQ10_HAVE_GTK
  // On GTK the widget's checked flag is compared with the button's value as well. A difference is
  // recorded as a failure here, yet the value is still returned, so the caller's own check goes
  // on. A missing button gives false for both.
  const bool drawn = button != nullptr && button->GetPeer() != nullptr &&
                     (gtk_widget_get_state_flags(button->GetPeer()->GetHandle()) & GTK_STATE_FLAG_CHECKED) != 0;
  EXPECT_EQ(drawn, pushed) << id;
#endif
  return pushed;
}

// Each page keeps its own last graph, so the test changes one page's graph, visits the other and
// returns. On page 0 button 106 is the normal plot and 108 residuals against run; on page 1 button
// 114 is Cook's distance and 113 leverage.
TEST_F(FittedDiagnosticsTest, EachTabOfTheToolBringsBackItsOwnGraphWithItsButtonPressed) {
  ShownView shown(document, m_frame);
  OoToolbox* tool = shown.view->GetToolbox();
  ASSERT_NE(tool, nullptr);
  ASSERT_EQ(tool->GetPageCount(), 2);
  const auto has = [](const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  };
  // The study opens on the normal plot; the influence page remembers Cook's
  // distance until a person picks another graph there.
  EXPECT_TRUE(Pressed(shown.Page(0), 106));
  // Nobody has picked an influence graph yet, so bringing the tab to the front has to show Cook's
  // distance, the page's starting choice.
  ClickPaletteTab(*tool, "Influence");
  EXPECT_EQ(tool->GetCurrentPage(), 1);
  EXPECT_TRUE(has(GraphTexts(*shown.view), "Cook's Distance")) << ::testing::PrintToString(GraphTexts(*shown.view));
  EXPECT_TRUE(Pressed(shown.Page(1), 114));
  EXPECT_FALSE(Pressed(shown.Page(1), 113));
  PressButton(shown.Page(1), 113);
  EXPECT_TRUE(has(GraphTexts(*shown.view), "Leverage")) << ::testing::PrintToString(GraphTexts(*shown.view));
  EXPECT_TRUE(Pressed(shown.Page(1), 113));
  EXPECT_FALSE(Pressed(shown.Page(1), 114));
  // Residuals vs. run on the first page, then back and forth between the tabs.
  ClickPaletteTab(*tool, "Diagnostics");
  // Picking Leverage on the other page must not have changed what this page remembers.
  EXPECT_EQ(shown.view->GetGraphData()->GetShownGraphType(), kDiagNormalProb);
  PressButton(shown.Page(0), 108);
  EXPECT_TRUE(Pressed(shown.Page(0), 108));
  EXPECT_FALSE(Pressed(shown.Page(0), 106));
  ClickPaletteTab(*tool, "Influence");
  EXPECT_TRUE(has(GraphTexts(*shown.view), "Leverage")) << ::testing::PrintToString(GraphTexts(*shown.view));
  EXPECT_TRUE(Pressed(shown.Page(1), 113));
  ClickPaletteTab(*tool, "Diagnostics");
  EXPECT_EQ(shown.view->GetGraphData()->GetShownGraphType(), kDiagResVsRun);
  EXPECT_TRUE(Pressed(shown.Page(0), 108));
  // Ends on the influence tab so that both saved pictures show the leverage plot with its button
  // pressed.
  ClickPaletteTab(*tool, "Influence");
  const fs::path folder(s_config->Root().string());
  const std::string picture = (folder / "diagnostics-influence-graph.png").string();
  const std::string page = (folder / "diagnostics-influence-tool.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, picture));
  ASSERT_TRUE(SaveWindowPng(*tool->GetFrame(), page));
  testsupport::KeepPicture(picture);
  testsupport::KeepPicture(page);
}

TEST_F(FittedDiagnosticsTest, ResidualKindsFallBackToWhatTheFitOffers) {
  OoDiagnosticsView view(document, 0);
  std::string reason;
  ASSERT_TRUE(view.CanCreateWindow(reason));
  // A reference to the view's own data. Editing its flags imitates other kinds of fit without
  // having to analyse a different model.
  OoDiagGraphData& data = *view.GetGraphData();
  // The menu is rebuilt on every call, because its items are decided when it is built and the
  // flags change between the checks.
  const auto menuHas = [&view](const std::string& text) {
    view.BuildMenu();
    for (const auto& item : view.GetViewMenu().GetItems())
      if (item.text == text) return true;
    return false;
  };
  // No externally studentized residuals: none offered; a stored kind 2
  // falls back to 1, and to 0 without internally studentized ones.
  data.firstFlags.external = false;
  data.residualKind = 2;
  view.ResetChoices(false);
  EXPECT_EQ(view.GetResidualKind(), 1);
  EXPECT_FALSE(menuHas("&Externally Studentized Residuals"));
  // The list texts are made by LinkValues, so it has to run again after a flag changes and before
  // the text is read.
  view.LinkValues();
  EXPECT_EQ(view.GetResidualListText(), "Residuals|Internally Studentized");
  data.firstFlags.internal = false;
  view.ResetChoices(false);
  EXPECT_EQ(view.GetResidualKind(), 0);
  // A mixed model offers the covariance graphs in place of DFBETAS, and
  // with random Cook's distances the fixed ones are named apart.
  data.randomModel = true;
  data.hasExtraStatistic = true;
  view.LinkValues();
  // The bars on both sides make sure that "Cook's D Fixed" is a whole entry of the list and not
  // part of a longer one.
  EXPECT_NE(view.GetSortListText().find("|Cook's D Fixed|"), std::string::npos) << view.GetSortListText();
  data.hasExtraStatistic = false;
  EXPECT_TRUE(menuHas("Runs vs Covariance"));
  EXPECT_FALSE(menuHas("Runs vs DF&BETAS"));
  data.randomModel = false;
  // No residuals at all: the report, no residual items, no tool.
  data.firstFlags = OoDiagGraphData::SetFlags{};
  // With every residual flag cleared there is no plot to fall back to, so the case statistics
  // report becomes the shown graph.
  view.ResetChoices(true);
  EXPECT_EQ(view.GetShownGraph(), kDiagCaseStatistics);
  EXPECT_FALSE(menuHas("&Residuals"));
  EXPECT_FALSE(menuHas("&Normal Probability"));
  EXPECT_TRUE(menuHas("C&ase Statistics Report"));
  // A pane is supplied first, so that the missing tool below comes from the missing residuals and
  // not from having nowhere to put it.
  view.SetHostPane(m_frame);
  view.CreateToolboxes();
  EXPECT_EQ(view.GetToolbox(), nullptr);
}

// A window whose graph maker refuses.
class RefusingWindow : public OoDiagnosticsWindow {
 public:
  using OoDiagnosticsWindow::OoDiagnosticsWindow;

 protected:
  // Throwing from the factory method sends window creation down its error path, which must catch
  // the exception and put a MessageGraph in the graph's place.
  OoGraph* CreateGraph() override { throw vqx::GraphError("x"); }
};

TEST_F(FittedDiagnosticsTest, AGraphThatCannotBeMadeLeavesItsReason) {
  OoDiagnosticsView view(document, 0);
  std::string reason;
  ASSERT_TRUE(view.CanCreateWindow(reason));
  auto* window = new RefusingWindow(m_frame, view.GetGraphData());
  window->CreateWnd(nullptr);
  // The message takes the place of the graph, so the window still holds exactly one.
  ASSERT_EQ(window->GetGraphCount(), 1);
  auto* message = dynamic_cast<MessageGraph*>(window->GetFirstGraph());
  ASSERT_NE(message, nullptr);
  std::vector<std::string> lines;
  for (const auto& graphic : message->GetGraphics())
    if (const auto* label = dynamic_cast<const OoLabel*>(graphic.get())) lines.push_back(label->GetString());
  // The first line is fixed, and the second is the text carried by the exception.
  EXPECT_EQ(lines, (std::vector<std::string>{"Unable to create graph.", "x"}));
}

// While it lives, the next popup menu gets Down n times and Return once it
// has been open a few ticks.
class MenuPick {
 public:
  // The keys have to come from a timer, because the call that opens the menu does not return until
  // the menu closes. Ticks are counted only while a menu is being tracked, so the keys go out on
  // the fifth 20 ms tick, about 100 ms after it opens. The picked flag is set before the keys are
  // sent, so a later tick cannot send them twice.
  explicit MenuPick(int downs) : m_downs(downs) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
      if (picked || !OoPopupMenu::IsTracking() || ++m_ticks < 5) return;
      picked = true;
      wxUIActionSimulator input;
      for (int i = 0; i < m_downs; ++i) input.Char(WXK_DOWN);
      input.Char(WXK_RETURN);
    });
    m_timer.Start(20);
  }
  ~MenuPick() { m_timer.Stop(); }
  bool picked = false;

 private:
  int m_downs;
  int m_ticks = 0;
  wxTimer m_timer;
};

TEST_F(FittedDiagnosticsTest, WindowToolAndReportAsAPersonUsesThem) {
  OoDesign& design = document.GetDesign();
  const int id = design.GetResponseId(0);
  // All highlights are cleared first, so that those found at the end can only come from the menu
  // command.
  for (int run = 0; run < design.GetRunCount(); ++run) design.SetRunHighlighted(run, false);
  ShownView shown(document, m_frame);
  ASSERT_NE(shown.view->GetToolbox(), nullptr);
  const fs::path folder(s_config->Root().string());
  const std::string plot = (folder / "diagnostics-normal-plot.png").string();
  const std::string tool = (folder / "diagnostics-tool.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, plot));
  ASSERT_TRUE(SaveWindowPng(*shown.view->GetToolbox()->GetFrame(), tool));
  testsupport::KeepPicture(plot);
  testsupport::KeepPicture(tool);
  // " Report" on the influence page shows the report.
  shown.view->GetToolbox()->SelectPage(1);
  PressButton(shown.Page(1), kDiagReportButton);
  // The view has exchanged its graph window for the report grid, so the window must be fetched
  // again after the button is pressed.
  auto* grid = dynamic_cast<OoDiagReportGridView*>(shown.view->GetWindow());
  ASSERT_NE(grid, nullptr);
  PumpUntil([] { return false; }, 50);
  const std::string report = (folder / "diagnostics-report.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, report));
  testsupport::KeepPicture(report);
  // The second and third case rows selected whole, then "&Highlight Rows";
  // the report knows its first case row once the grid has painted it.
  RedrawNow(*grid);
  PumpUntil([] { return false; }, 30);
  // One past the first case row is the second case. The rectangle's bottom row is not included:
  // with a first case row of 3, first is 4 and the range from 4 to 6 selects rows 4 and 5.
  const int first = grid->GetReport()->GetFirstCaseRow() + 1;
  grid->GetTable()->SetRange(OoRect{0, first, grid->GetTable()->GetExtent().columns, first + 2});
  // Must exist before the right press, which opens the menu and waits in it.
  MenuPick pick(2);
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  press.screenPoint = OoPoint{100, 100};
  // The press is given as landing on the header of a row inside the selection, with -1 for the
  // column because a row header belongs to none.
  EXPECT_TRUE(grid->OnOtherMouse(press, OoCellRange{OoCellRange::RangeRowHeader, -1, first}, 0));
  EXPECT_TRUE(pick.picked);
  // The report lists the cases by run order: its second and third cases are
  // the runs of (0-based) run orders 1 and 2.
  for (int run = 0; run < design.GetRunCount(); ++run) {
    // The report's order is the run order, while the design's index is not, so each run is judged
    // by its order number and not by its position in the loop.
    const int order = design.GetRunOrder(run);
    EXPECT_EQ(design.IsRunHighlighted(run, id), order == 1 || order == 2) << run << " order " << order;
  }
}

// Only terms with a single model column are listed for DFBETAS. The model has eight columns: one
// each for the intercept, A, B and AB, and two each for C and AC. Over twelve runs that leaves
// four degrees of freedom for error.
TEST(DiagnosticsDfbetasTest, TermsOfAThreeLevelFactorHaveNoDfbetas) {
  // A 2 x 2 x 3 factorial, C categoric at three levels, fitted by
  // A + B + C + AB + AC: C, and AC with it, take two model columns each.
  testsupport::TempConfigFolder config("vq10-dfbetas");
  OoDocument document;
  OoDesign design;
  std::vector<std::vector<double>> rows;
  // A varies fastest and C slowest, and the twelve response values below follow the same order: 3
  // belongs to A and B low at the first level of C, 13 to A and B high at the third.
  for (const double c : {0.0, 1.0, 2.0})
    for (const double b : {-1.0, 1.0})
      for (const double a : {-1.0, 1.0}) rows.push_back({a, b, c});
  testsupport::DesignBuilder(design)
      .Numeric(2)
      .Categoric(1, 3)
      .Responses(1)
      .Rows(rows)
      .ResponseValues(0, {3, 5, 4, 8, 7, 6, 9, 12, 10, 11, 15, 13})
      .Build();
  document.GetDesign().Assign(design);
  // The analyses are reset after the design is replaced, so that the one fetched next is made for
  // the new design and its response.
  document.ResetAnalyses();
  const std::shared_ptr<OoAnalysisData> analysis = document.GetOrCreateAnalysis(document.GetDesign().GetResponseId(0));
  OoUserModel model("A+B+C+AB+AC");
  // The model is given as text and has to be completed against this design before it is set, since
  // only the design knows that C is categoric with three levels.
  CompleteModelForDesign(model, document.GetDesign());
  analysis->SetUserModel(model);
  analysis->Analyze(true);
  ASSERT_TRUE(analysis->IsModelReady());
  OoDiagnosticsView view(document, 0);
  std::string reason;
  ASSERT_TRUE(view.CanCreateWindow(reason));
  // Fills the list of DFBETAS terms, so it must come before the texts are read.
  view.LinkValues();
  const OoStringArray texts = view.GetDfbetasTerms().GetTermTexts();
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.end()),
            (std::vector<std::string>{"Intercept", "A", "B", "AB"}));
  // The flag records that the model has terms with more than one degree of freedom, here C and AC,
  // the two absent from the list.
  EXPECT_TRUE(view.GetGraphData()->multiDfTerms);
}

}  // namespace
