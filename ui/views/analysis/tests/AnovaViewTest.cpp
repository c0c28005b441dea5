// The ANOVA step of a response: the quick-start factorial reached from the
// navigation tree with its report, bookmarks and X matrix; the refusals, the
// preferences it reads and writes, its menu for least-squares and mixed
// models; and the run order of the X, Z and V matrices.
#include "analysis/evaluation/OoEvaluationData.h"
#include "analysis/mixed/OoREMLData.h"
#include "analysis/response/AnovaResults.h"
#include "analysis/response/OoAnalysisData.h"
#include "design/object/OoDesign.h"
#include "document/files/DesignFiles.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/FactorTypes.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "factors/response/OoStepwiseChoices.h"
#include "factors/vocabulary/DesignTypes.h"
#include "factors/vocabulary/OoNodeId.h"
#include "foundation/values/MissingValues.h"
#include "model/functions/OoUserModel.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/terms/ModelCodes.h"
#include "numerics/OoMatrix.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "preferences/groups/OoMathPrefs.h"
#include "preferences/store/OoXMLPreferences.h"
#include "reports/streams/OoReport.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/ScopedPreference.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/analysis/matrices/AnalysisMatrices.h"
#include "ui/views/analysis/matrices/MatrixToolbox.h"
#include "ui/views/analysis/reports/OoAnovaView.h"
#include "preferences/groups/OoFontPrefs.h"
#include "foundation/export/OoCellFormat.h"
#include "foundation/export/OoStringExportStream.h"
#include "ui/toolkit/desktop/FontRecords.h"
#include "ui/views/analysis/evaluation/OoEvaluationResultsView.h"
#include "ui/views/analysis/tests/AnalysisViewTestSupport.h"
#include "ui/views/design/tests/QuickStartDocumentTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/minifram.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::KeepPicture;

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  cells.push_back(line.substr(start));
  return cells;
}

// The cells of the first report line whose source cell is the name (blanks
// before it aside), or the name followed by "-" and the factor's name.
std::vector<std::string> SourceRow(const std::vector<std::string>& lines, const std::string& name) {
  for (const std::string& line : lines) {
    std::vector<std::string> cells = Cells(line);
    if (cells.empty()) continue;
    const std::string source = cells[0].substr(std::min(cells[0].find_first_not_of(' '), cells[0].size()));
    if (source == name || source.rfind(name + "-", 0) == 0) return cells;
  }
  return {};
}

// The menu's command id of the item with the key; -1 when there is none.
int CommandOf(OoMenu& menu, int key) {
  for (const auto& item : menu.GetItems())
    if (item.key == key) return item.commandId;
  return -1;
}

// Every window below the root, one line each: class, id, label, rectangle.
void DumpWidgets(wxWindow& root, std::ofstream& out, int depth = 0) {
  const wxRect r = root.GetRect();
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ')
      << wxString(root.GetClassInfo()->GetClassName()).utf8_string() << " id " << root.GetId() << " \""
      << root.GetLabel().utf8_string() << "\" " << r.x << "," << r.y << " " << r.width << "x" << r.height
      << (root.IsShown() ? "" : " hidden") << "\n";
  for (wxWindow* child : root.GetChildren()) DumpWidgets(*child, out, depth + 1);
}

// The quick-start factorial in the program's document under a main view with
// the program's view factory and the analysis views.
class AnovaMainViewTest : public QuickStartDocumentTest {
 protected:
  const char* FrameTitle() const override { return "quick start"; }
  void SetUp() override {
    QuickStartDocumentTest::SetUp();
    if (HasFatalFailure()) return;
    shell.Open("anova", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    OoDocument& program = GetDocument();
    ASSERT_TRUE(LoadDocumentFile(program, OoFileName(s_runs.string()), 0));
    program.GetDesign().PrepareAllAnalyses();
    program.RebuildAnalyses(true, false);
    program.GetNodeTree().Rebuild(program, false);
  }

  testsupport::TempConfigFolder config{"vq10-anova-view"};
  testsupport::MessageBoxRecorder boxes;
  RegisteredDesignViews designViews;
  RegisteredAnalysisViews analysisViews;
  MainViewWindow shell;
};

TEST_F(AnovaMainViewTest, TheQuickStartAnovaWithItsBookmarksAndXMatrix) {
  OoDocument& program = GetDocument();
  OoDesign& design = program.GetDesign();
  // The study as the effects step leaves it: Y fitted by A + B + C + AC.
  design.GetResponse(0)->SetModel(OoUserModel("Intercept A B C AC"));
  program.GetAnalysis(0)->Analyze(true);
  ASSERT_TRUE(shell.Show(kNodeAnova, 0));
  PumpUntil([] { return false; }, 100);
  auto* view = dynamic_cast<OoAnovaView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->GetPeer()->IsShownOnScreen());

  // R: A <- c(-1,1,-1,1,-1,1,-1,1); B <- c(-1,-1,1,1,-1,-1,1,1); C <- rep(c(-1,1), each = 4)
  //    y <- c(60,72,54,68,52,83,45,80); anova(lm(y ~ A + B + C + A:C))
  //    A 1058 (F 634.8), B 50 (30.0), C 4.5 (2.70), A:C 200 (120.0), residual 5 on 3 df;
  //    summary(...)$fstatistic 196.875 on 4 and 3 df, pf(196.875, 4, 3, lower.tail = FALSE) 0.000583
  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*view->GetReport()));
  struct Row {
    const char* source;
    double ss;
    const char* df;
    double f;
  };
  for (const Row& row : {Row{"Model", 1312.5, "4", 196.875}, Row{"A", 1058.0, "1", 634.8}, Row{"B", 50.0, "1", 30.0},
                         Row{"C", 4.5, "1", 2.7}, Row{"AC", 200.0, "1", 120.0}}) {
    SCOPED_TRACE(row.source);
    const std::vector<std::string> cells = SourceRow(lines, row.source);
    ASSERT_GE(cells.size(), 5u);
    EXPECT_NEAR(std::stod(cells[1]), row.ss, 0.005);
    EXPECT_EQ(cells[2], row.df);
    EXPECT_NEAR(std::stod(cells[4]), row.f, 0.01);
  }
  const std::vector<std::string> model = SourceRow(lines, "Model");
  ASSERT_GE(model.size(), 6u);
  EXPECT_NEAR(std::stod(model[5]), 0.000583, 5e-7);
  const std::vector<std::string> residual = SourceRow(lines, "Residual");
  ASSERT_GE(residual.size(), 3u);
  EXPECT_NEAR(std::stod(residual[1]), 5.0, 0.005);
  EXPECT_EQ(residual[2], "3");

  // The Bookmarks palette is up; "Show Book&marks" hides it and shows it again.
  OoToolbox* bookmarks = view->GetBookmarksToolbox();
  ASSERT_NE(bookmarks, nullptr);
  EXPECT_TRUE(bookmarks->IsVisible());
  OoMenu& menu = view->GetViewMenu();
  const int bookmarksItem = CommandOf(menu, kAnovaMenuBookmarks);
  ASSERT_GE(bookmarksItem, 1000);
  menu.OnCommandRange(bookmarksItem);
  PumpUntil([] { return false; }, 50);
  EXPECT_FALSE(bookmarks->IsVisible());
  EXPECT_EQ(view->IsShown(OoAnovaView::kBookmarks), 0);
  menu.OnCommandRange(bookmarksItem);
  PumpUntil([bookmarks] { return bookmarks->GetFrame() != nullptr && bookmarks->GetFrame()->IsShownOnScreen(); });
  EXPECT_TRUE(bookmarks->IsVisible());

  // A least-squares fit offers X only among the matrices; a hand-chosen model
  // has no selection log.
  EXPECT_EQ(CommandOf(menu, kAnovaMenuZ), -1);
  EXPECT_EQ(CommandOf(menu, kAnovaMenuV), -1);
  EXPECT_EQ(CommandOf(menu, kAnovaMenuVarCov), -1);
  EXPECT_EQ(view->IsShown(OoAnovaView::kLog), 0);
  EXPECT_EQ(view->IsEnabled(OoAnovaView::kLog), 0);
  EXPECT_EQ(view->GetSelectionLogToolbox(), nullptr);

  // "Show &X Matrix": rows are the runs by run number, row k the run with run
  // order k; its values by hand from the standard-order table above.
  menu.OnCommandRange(CommandOf(menu, kAnovaMenuX));
  MatrixToolbox<OoMatrix>* x = view->GetXToolbox();
  ASSERT_NE(x, nullptr);
  PumpUntil([x] { return x->GetFrame() != nullptr && x->GetFrame()->IsShownOnScreen(); });
  ASSERT_NE(x->GetMatrix(), nullptr);
  const MatrixTable<OoMatrix>& table = *x->GetMatrixPage()->GetMatrixTable();
  ASSERT_EQ(table.GetExtent().rows, 8);
  ASSERT_EQ(table.GetExtent().columns, 5);
  OoStringArray header;
  const char* const columns[] = {"Intercept", "A", "B", "C", "AC"};
  for (int c = 0; c < 5; ++c) {
    table.GetColumnHeader(c, header);
    EXPECT_EQ(header.at(0), columns[c]);
  }
  const double standard[8][3] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                 {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  for (int order = 0; order < 8; ++order) {
    const int row = design.GetStdOrderOfRun(order);
    ASSERT_GE(row, 0);
    table.GetRowHeader(order, header);
    EXPECT_EQ(header.at(0), std::to_string(order + 1));
    const double a = standard[row][0], b = standard[row][1], c = standard[row][2];
    const double expected[5] = {1.0, a, b, c, a * c};
    for (int column = 0; column < 5; ++column) {
      OoValue value;
      table.GetCell(column, order, value);
      EXPECT_DOUBLE_EQ(value.ToDouble(), expected[column]) << "run " << order + 1 << " column " << column;
    }
  }
  // The quick start's first run is standard run 3: 1, -1, 1, -1, 1.
  EXPECT_EQ(design.GetStdOrderOfRun(0), 2);

  x->MoveTo(OoPoint{420, 300});
  PumpUntil([] { return false; }, 200);
  const std::string png = (fs::path(config.Root().string()) / "anova-quick-start.png").string();
  ASSERT_TRUE(SaveWindowPng(*shell.frame, png));
  KeepPicture(png);
  const std::string xPng = (fs::path(config.Root().string()) / "anova-x-matrix.png").string();
  ASSERT_TRUE(SaveWindowPng(*x->GetFrame(), xPng));
  KeepPicture(xPng);
  const std::string dump = (fs::path(config.Root().string()) / "anova-widgets.txt").string();
  {
    std::ofstream out(dump);
    DumpWidgets(*shell.frame, out);
    DumpWidgets(*bookmarks->GetFrame(), out);
    DumpWidgets(*x->GetFrame(), out);
  }
  KeepPicture(dump);

  // Leaving the node hides the palettes; coming back shows the same ones.
  ASSERT_TRUE(shell.view->CanLeaveView(true));
  ASSERT_TRUE(shell.Show(kNodeDesign, -1));
  PumpUntil([] { return false; }, 50);
  EXPECT_FALSE(x->GetFrame() != nullptr && x->GetFrame()->IsShown());
  ASSERT_TRUE(shell.Show(kNodeAnova, 0));
  PumpUntil([x] { return x->GetFrame() != nullptr && x->GetFrame()->IsShownOnScreen(); });
  EXPECT_EQ(shell.view->GetCurrentView(), view);
  EXPECT_EQ(view->GetXToolbox(), x);
  EXPECT_TRUE(x->GetFrame()->IsShownOnScreen());
  EXPECT_TRUE(bookmarks->GetFrame()->IsShownOnScreen());
}

TEST_F(AnovaMainViewTest, TheEvaluationResultsNodeShowsTheEvaluationReport) {
  OoDocument& program = GetDocument();
  ASSERT_TRUE(program.HasEvaluation());
  ASSERT_FALSE(program.GetDesign().GetUserModel().IsEmpty());
  ASSERT_TRUE(shell.Show(kNodeEvaluationResults, -1));
  PumpUntil([] { return false; }, 100);
  auto* view = dynamic_cast<OoEvaluationResultsView*>(shell.view->GetCurrentView());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetReport(), nullptr);
  auto* grid = dynamic_cast<OoExportableGridView*>(view->GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->GetPeer()->IsShownOnScreen());
  EXPECT_TRUE(program.GetEvaluation()->HasResults());
  // The eight runs of the factorial label the X page.
  ASSERT_NE(view->GetXToolbox(), nullptr);
  EXPECT_EQ(view->GetXToolbox()->GetMatrixPage()->GetMatrixTable()->GetRowLabels().Count(), 8);
  const std::string png = (fs::path(config.Root().string()) / "evaluation-quick-start.png").string();
  ASSERT_TRUE(SaveWindowPng(*shell.frame, png));
  KeepPicture(png);
  // The table headings and the bold label of the average leverage show
  // whole in the bold they are drawn in (the label read "Average" cut at the
  // default width).
  OoFontSpec bold = GetSheetFont();
  bold.SetStyleBits(OoCellFormat::kStyleBold);
  const OoTableExtent extent = grid->GetTable()->GetExtent();
  for (const char* text : {"Term", "Ri-Squared", "2 Std. Dev.", "          Average ="}) {
    int found = -1;
    for (int row = 0; row < extent.rows && found < 0; ++row)
      for (int column = 0; column < extent.columns && found < 0; ++column) {
        OoStringExportStream cell;
        grid->GetTable()->Write(cell, OoRect{column, row, column + 1, row + 1});
        if (cell.GetText() == text) found = column;
      }
    ASSERT_GE(found, 0) << text;
    EXPECT_GE(grid->layout->ColumnWidth(found), MeasureText(bold, text).width) << text;
  }
}

}  // namespace

namespace {

// A view over a document of the test's own, in a frame.
class AnovaViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    frame = new wxFrame(nullptr, wxID_ANY, "anova", wxPoint(0, 0), wxDefaultSize);
    frame->SetClientSize(800, 560);
    frame->Show();
    PumpUntil([this] { return frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    OoView::DeleteView(view);
    frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  // The ANOVA view of the first response, shown as the shell shows a view.
  OoAnovaView& Open(int kind = kAnovaViewKind) {
    OoView::DeleteView(view);
    view = dynamic_cast<OoAnovaView*>(NewAnovaView(document, OoNodeId(kind, 0)));
    view->SetHostPane(frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    view->SetWindowBounds(OoRect{0, 0, 800, 560}, true);
    PumpUntil([] { return false; }, 30);
    return *view;
  }
  std::string Message() const {
    auto* window = dynamic_cast<OoMessageWindow*>(view->GetWindow());
    return window != nullptr ? window->GetMessage() : std::string("(no message window)");
  }
  std::shared_ptr<OoAnalysisData> Analysis() { return document.GetAnalysis(0); }
  // The fit of every Analyze counted.
  void CountFits() {
    Analysis()->SetLeastSquaresFit([this](OoAnalysisData& a, bool quiet) {
      ++fits;
      a.AnalyzeLeastSquares(quiet);
    });
  }

  testsupport::TempConfigFolder config{"vq10-anova"};
  testsupport::MessageBoxRecorder boxes;
  OoDocument document;
  wxFrame* frame = nullptr;
  OoAnovaView* view = nullptr;
  int fits = 0;
};

// A replicated 2^2 in A, B fitted by A + B.
void ReplicatedFactorial(OoDocument& document, const std::vector<double>& y) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, y)
      .Build();
  OoResponse& response = *design.GetResponse(0);
  response.curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetAnalysisTraits(*design.GetAnalysisTraits());
  response.SetModel(OoUserModel("Intercept A B"));
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

TEST_F(AnovaViewTest, RefusalsAndTheAnalysisRunAgainWhenThePreferencesChanged) {
  ReplicatedFactorial(document, {10, 14, 11, 17, 12, 15, 10, 18});
  CountFits();
  Open();
  ASSERT_NE(dynamic_cast<OoExportableGridView*>(view->GetWindow()), nullptr) << Message();
  // Current results: showing again fits nothing.
  const int first = fits;
  view->RebuildWindow(true);
  EXPECT_EQ(fits, first);
  // Another sums-of-squares type: the next showing fits again, once.
  testsupport::ScopedPreference type(GetMathPrefs(), OoMathPrefs::kNumericSSType, OoValue(2));
  boxes.answer = 0;
  view->RebuildWindow(true);
  EXPECT_EQ(fits, first + 1);
  view->RebuildWindow(true);
  EXPECT_EQ(fits, first + 1);
  EXPECT_EQ(view->GetHelpMessage(1002), "Missing help message.");
  EXPECT_EQ(view->GetHelpMessage(1000), "Toggle annotations for ANOVA report on/off");
  EXPECT_EQ(view->GetHelpMessage(1001), "Toggle cell borders on/off");

  // The response's values all missing.
  OoResponse& y = *document.GetDesign().GetResponse(0);
  for (std::size_t i = 0; i < y.size(); ++i) y[i] = kMissingValue;
  document.GetDesign().PrepareAllAnalyses();
  Analysis()->ComputeBlocks(false);
  Open();
  EXPECT_EQ(Message(), "The response column doesn't have any data. Please enter data in the response column.");
}

TEST_F(AnovaViewTest, TheAnnotatedItemWritesItsPreference) {
  ReplicatedFactorial(document, {10, 14, 11, 17, 12, 15, 10, 18});
  testsupport::ScopedPreference annotated(GetGeneralPrefs(), OoGeneralPrefs::kAnovaAnnotation, OoValue(0));
  OoAnovaView& v = Open();
  EXPECT_EQ(v.IsShown(OoAnovaView::kAnnotated), 0);
  EXPECT_EQ(v.IsEnabled(OoAnovaView::kAnnotated), 1);
  const int item = CommandOf(v.GetViewMenu(), kAnovaMenuAnnotated);
  ASSERT_EQ(item, 1000);
  // The rows of the report shown: the annotated one has the notes under
  // its tables. (The window's address cannot tell a new report: the new
  // window may take the freed one's place.)
  const auto shownRows = [&v] {
    auto* grid = dynamic_cast<OoExportableGridView*>(v.GetWindow());
    return grid == nullptr ? -1 : grid->GetTable()->GetExtent().rows;
  };
  const int plainRows = shownRows();
  ASSERT_GT(plainRows, 0);
  v.GetViewMenu().OnCommandRange(item);
  FinishQueuedWork();
  EXPECT_EQ(v.IsShown(OoAnovaView::kAnnotated), 1);
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kAnovaAnnotation), 1);
  // The report was made again, annotated.
  EXPECT_GT(shownRows(), plainRows);
  v.GetViewMenu().OnCommandRange(item);
  FinishQueuedWork();
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kAnovaAnnotation), 0);
  EXPECT_EQ(shownRows(), plainRows);
  // Cell borders reach the grid's print option.
  v.GetViewMenu().OnCommandRange(CommandOf(v.GetViewMenu(), kAnovaMenuCellBorders));
  FinishQueuedWork();
  auto* grid = dynamic_cast<OoExportableGridView*>(v.GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->GetPrintOption(), 1);
  EXPECT_EQ(v.GetHelpId(), 10601);
}

// A preference file that cannot be written: the first failed save of the
// annotated choice is told with the file's path, the next is not, and the
// view goes on showing what was chosen.
TEST_F(AnovaViewTest, AnAnnotatedChoiceThePreferenceFileRefusesIsToldOnceAndStillShown) {
  ReplicatedFactorial(document, {10, 14, 11, 17, 12, 15, 10, 18});
  testsupport::ScopedPreference annotated(GetGeneralPrefs(), OoGeneralPrefs::kAnovaAnnotation, OoValue(0));
  OoAnovaView& v = Open();
  const int item = CommandOf(v.GetViewMenu(), kAnovaMenuAnnotated);
  ASSERT_EQ(item, 1000);
  // The table's own file in this test's folder, a folder standing where the
  // file goes: no write can replace it.
  const std::string file = (std::filesystem::path(config.Root().string()) / "refused" / "vqx.conf").string();
  ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(file) / "held"));
  GetGeneralPrefs().SetStore(std::make_unique<OoXMLPreferences>(file));
  ASSERT_EQ(PreferenceFileOf(GetGeneralPrefs()), file);
  struct DefaultStoreAfter {
    ~DefaultStoreAfter() { GetGeneralPrefs().SetStore(nullptr); }
  } defaultStoreAfter;
  const std::size_t before = boxes.Texts().size();
  v.GetViewMenu().OnCommandRange(item);
  FinishQueuedWork();
  EXPECT_EQ(v.IsShown(OoAnovaView::kAnnotated), 1);
  v.GetViewMenu().OnCommandRange(item);
  FinishQueuedWork();
  EXPECT_EQ(v.IsShown(OoAnovaView::kAnnotated), 0);
  const std::vector<std::string> texts = boxes.Texts();
  ASSERT_EQ(texts.size(), before + 1);
  EXPECT_EQ(texts.back().rfind("Can't write to " + file + ". ", 0), 0u) << texts.back();
  auto* grid = dynamic_cast<OoExportableGridView*>(v.GetWindow());
  ASSERT_NE(grid, nullptr);
  EXPECT_GT(grid->GetTable()->GetExtent().rows, 0);
  // Once the file can be written again the choice reaches it.
  std::filesystem::remove_all(std::filesystem::path(file));
  v.GetViewMenu().OnCommandRange(item);
  FinishQueuedWork();
  EXPECT_TRUE(std::filesystem::is_regular_file(file));
  EXPECT_EQ(boxes.Texts().size(), before + 1);
}

TEST_F(AnovaViewTest, AnAutomaticSelectionHasItsLogPalette) {
  ReplicatedFactorial(document, {10, 14, 11, 17, 12, 15, 10, 18});
  Analysis()->GetSelectionSettings().method = OoStepwiseChoices::kBackward;
  OoAnovaView& v = Open();
  ASSERT_NE(v.GetSelectionLogToolbox(), nullptr);
  EXPECT_EQ(v.GetSelectionLogToolbox()->GetCommandId(), kAnovaLogToolbox);
  EXPECT_EQ(v.GetSelectionLogToolbox()->GetTitle(), "Model Selection Log");
  EXPECT_EQ(v.IsEnabled(OoAnovaView::kLog), 1);
  EXPECT_EQ(v.IsShown(OoAnovaView::kLog), 0);
  v.GetViewMenu().OnCommandRange(CommandOf(v.GetViewMenu(), kAnovaMenuLog));
  FinishQueuedWork();
  EXPECT_TRUE(v.GetSelectionLogToolbox()->IsVisible());
}

TEST_F(AnovaViewTest, ASimpleSampleDisablesTheAnnotatedItemAndLeavesItsPreference) {
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Rows({{0}, {0}, {0}, {0}, {0}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 4, 6, 7})
      .Build();
  design.GetFactor(0)->heldConstant = true;
  OoResponse& response = *design.GetResponse(0);
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindPolynomial, -1));
  response.SetAnalysisTraits(*design.GetAnalysisTraits());
  response.SetModel(OoUserModel("Intercept"));
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  testsupport::ScopedPreference annotated(GetGeneralPrefs(), OoGeneralPrefs::kAnovaAnnotation, OoValue(1));
  GetGeneralPrefs().SetValue(OoGeneralPrefs::kAnovaAnnotation, OoValue(7));
  OoAnovaView& v = Open();
  ASSERT_NE(dynamic_cast<OoExportableGridView*>(v.GetWindow()), nullptr) << Message();
  EXPECT_EQ(v.IsEnabled(OoAnovaView::kAnnotated), 0);
  EXPECT_EQ(GetGeneralPrefs().GetInt(OoGeneralPrefs::kAnovaAnnotation), 7);
  EXPECT_EQ(v.GetHelpId(), 10604);
}

// Eight runs in four whole plots of standard runs {1, 2}, {3, 4}, {5, 6},
// {7, 8}, A hard to change, run orders 3, 1, 4, 2, 7, 5, 8, 6.
void SplitPlot(OoDocument& document, const std::vector<double>& y) {
  OoDesign& d = document.GetDesign();
  std::vector<std::vector<double>> rows;
  for (int r = 0; r < 8; ++r) rows.push_back({(r / 2) % 2 == 0 ? -1.0 : 1.0, r % 2 == 0 ? -1.0 : 1.0});
  DesignBuilder(d).Study(kStudyFactorial).Rows(rows).Responses(1).ResponseValues(0, y).Build();
  d.GetFactor(0)->changeClass = kChangeClassHard;
  const int orders[] = {2, 0, 3, 1, 6, 4, 7, 5};
  for (int r = 0; r < 8; ++r) {
    d.SetRunGroup(r, r / 2 + 1);
    d.SetRunOrder(r, orders[r]);
  }
  OoResponse& response = *d.GetResponse(0);
  response.curvature = false;
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetAnalysisTraits(*d.GetAnalysisTraits());
  response.SetModel(OoUserModel("Intercept A B"));
  d.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

TEST_F(AnovaViewTest, AMixedModelOffersZVAndVarCovInRunOrder) {
  SplitPlot(document, {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9});
  ASSERT_TRUE(Analysis()->IsMixedModel());
  OoAnovaView& v = Open(kAnovaRemlViewKind);
  ASSERT_NE(dynamic_cast<OoExportableGridView*>(v.GetWindow()), nullptr) << Message();
  EXPECT_EQ(v.GetHelpId(), 14001);
  OoMenu& menu = v.GetViewMenu();
  for (int key : {kAnovaMenuX, kAnovaMenuZ, kAnovaMenuV, kAnovaMenuVarCov})
    EXPECT_GE(CommandOf(menu, key), 1000) << key;
  ASSERT_NE(v.GetVToolbox(), nullptr);
  ASSERT_NE(v.GetZToolbox(), nullptr);
  // The whole-plot and residual components were estimated: their 2 x 2
  // covariance, labelled by the random terms, residual last.
  EXPECT_EQ(v.IsEnabled(OoAnovaView::kVarCov), 1);
  ASSERT_NE(v.GetVarCovToolbox(), nullptr);
  menu.OnCommandRange(CommandOf(menu, kAnovaMenuVarCov));
  ASSERT_NE(v.GetVarCovToolbox()->GetMatrix(), nullptr);
  EXPECT_EQ(v.GetVarCovToolbox()->GetMatrix()->n_rows, 2u);
  EXPECT_EQ(v.GetVarCovToolbox()->GetMatrixPage()->GetMatrixTable()->GetColumnLabels().LabelAt(1), "Residual");

  // By hand: V = s2 I + sw2 Z Z', so V(i, j) != 0 off the diagonal exactly
  // when runs i and j share a whole plot: run orders (1, 3), (2, 4), (5, 7), (6, 8).
  menu.OnCommandRange(CommandOf(menu, kAnovaMenuV));
  ASSERT_NE(v.GetVToolbox()->GetMatrix(), nullptr);
  const arma::mat& V = *v.GetVToolbox()->GetMatrix();
  ASSERT_EQ(V.n_rows, 8u);
  ASSERT_EQ(V.n_cols, 8u);
  const std::vector<std::pair<int, int>> together = {{0, 2}, {1, 3}, {4, 6}, {5, 7}};
  for (arma::uword i = 0; i < 8; ++i)
    for (arma::uword j = 0; j < 8; ++j) {
      if (i == j) continue;
      const bool same = std::find(together.begin(), together.end(),
                                  std::make_pair(int(std::min(i, j)), int(std::max(i, j)))) != together.end();
      EXPECT_EQ(std::abs(V(i, j)) > 1e-12, same) << "run " << i + 1 << ", " << j + 1;
    }
  OoStringArray header;
  v.GetVToolbox()->GetMatrixPage()->GetMatrixTable()->GetRowHeader(2, header);
  EXPECT_EQ(header.at(0), "3");

  // Z: the runs numbered 1 and 3 (standard runs 2 and 1) share their plot's column.
  menu.OnCommandRange(CommandOf(menu, kAnovaMenuZ));
  ASSERT_NE(v.GetZToolbox()->GetMatrix(), nullptr);
  const arma::Mat<float>& Z = *v.GetZToolbox()->GetMatrix();
  ASSERT_EQ(Z.n_rows, 8u);
  ASSERT_EQ(Z.n_cols, 4u);
  EXPECT_TRUE(arma::approx_equal(Z.row(0), Z.row(2), "absdiff", 0.0f));
  EXPECT_FALSE(arma::approx_equal(Z.row(0), Z.row(1), "absdiff", 0.0f));
  v.GetZToolbox()->GetMatrixPage()->GetMatrixTable()->GetColumnHeader(0, header);
  EXPECT_EQ(header.at(0).substr(header.at(0).size() - 2), " 1");
}

TEST_F(AnovaViewTest, ComponentsFixedAtZeroLeaveTheVarCovItemDisabled) {
  // y = 10 + 2 A + 3 B exactly: the fit reproduces the response.
  std::vector<double> y;
  for (int r = 0; r < 8; ++r) y.push_back(10.0 + 2.0 * ((r / 2) % 2 == 0 ? -1 : 1) + 3.0 * (r % 2 == 0 ? -1 : 1));
  SplitPlot(document, y);
  OoAnovaView& v = Open(kAnovaRemlViewKind);
  ASSERT_TRUE(Analysis()->AreVarianceComponentsAtZero());
  EXPECT_GE(CommandOf(v.GetViewMenu(), kAnovaMenuVarCov), 1000);
  EXPECT_EQ(v.IsEnabled(OoAnovaView::kVarCov), 0);
  EXPECT_EQ(v.GetVarCovToolbox(), nullptr);
  EXPECT_NE(v.GetVToolbox(), nullptr);
}

TEST(AnovaMatricesTest, XRowsFollowTheRunOrder) {
  // A 2^2 with run orders 3, 1, 4, 2: the row labelled i is R's
  // model.matrix(~A*B) row of the run with run order i:
  // A <- c(-1,1,-1,1); B <- c(-1,-1,1,1); model.matrix(~A*B)[c(2,4,1,3), ]
  OoDocument document;
  OoDesign& design = document.GetDesign();
  DesignBuilder(design)
      .Study(kStudyFactorial)
      .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
      .Responses(1)
      .ResponseValues(0, {1, 2, 4, 7})
      .Build();
  const int orders[] = {2, 0, 3, 1};
  for (int r = 0; r < 4; ++r) design.SetRunOrder(r, orders[r]);
  OoResponse& response = *design.GetResponse(0);
  response.curvature = false;
  design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetAnalysisTraits(*design.GetAnalysisTraits());
  response.SetModel(OoUserModel("Intercept A B AB"));
  design.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  const std::shared_ptr<OoAnalysisData> analysis = document.GetAnalysis(0);
  analysis->Analyze(true);
  const std::unique_ptr<OoMatrix> X = MakeAnovaXMatrix(*analysis);
  ASSERT_NE(X, nullptr);
  ASSERT_EQ(X->GetRowCount(), 4u);
  ASSERT_EQ(X->GetColumnCount(), 4u);
  const double expected[4][4] = {{1, 1, -1, -1}, {1, 1, 1, 1}, {1, -1, -1, 1}, {1, -1, 1, -1}};
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column)
      EXPECT_DOUBLE_EQ(X->Get(column, row), expected[row][column]) << row << ", " << column;
  const OoChoiceList labels = UsedRunNumberLabels(AnovaXRuns(*analysis));
  ASSERT_EQ(labels.Count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(labels.LabelAt(i), std::to_string(i + 1));
  const OoChoiceList columns = AnovaXColumnLabels(*analysis);
  ASSERT_EQ(columns.Count(), 4);
  EXPECT_EQ(columns.LabelAt(3), "AB");
}

}  // namespace

namespace {

// The lines of the report the view shows, as its tab-delimited text.
std::vector<std::string> ShownLines(OoAnovaView& v) {
  if (!v.GetReport()) return {};
  return testsupport::SplitReportLines(testsupport::WriteTabText(*v.GetReport()));
}

bool AnyLineHas(const std::vector<std::string>& lines, const std::string& fragment) {
  for (const std::string& line : lines)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

// Whether the lines, joined by blanks as a reader reads a paragraph across
// its line breaks, hold the fragment.
bool TextHas(const std::vector<std::string>& lines, const std::string& fragment) {
  std::string text;
  for (const std::string& line : lines) text += line + " ";
  return text.find(fragment) != std::string::npos;
}

// A three-component simplex-centroid with three check blends, fitted by the
// Scheffe quadratic.
void MixtureStudy(OoDocument& document) {
  OoDesign& d = document.GetDesign();
  const std::vector<std::vector<double>> blends = {{1, 0, 0},
                                                   {0, 1, 0},
                                                   {0, 0, 1},
                                                   {0.5, 0.5, 0},
                                                   {0.5, 0, 0.5},
                                                   {0, 0.5, 0.5},
                                                   {1.0 / 3, 1.0 / 3, 1.0 / 3},
                                                   {2.0 / 3, 1.0 / 6, 1.0 / 6},
                                                   {1.0 / 6, 2.0 / 3, 1.0 / 6},
                                                   {1.0 / 6, 1.0 / 6, 2.0 / 3}};
  std::vector<double> y;
  for (const auto& x : blends)
    y.push_back(10 * x[0] + 14 * x[1] + 8 * x[2] + 12 * x[0] * x[1] - 6 * x[1] * x[2] + 0.3 * (y.size() % 3) - 0.3);
  DesignBuilder(d).Study(kStudyMixture).Mixture(3).Rows(blends).Responses(1).ResponseValues(0, y).Build();
  OoResponse& response = *d.GetResponse(0);
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindScheffe, -1));
  response.SetAnalysisTraits(*d.GetAnalysisTraits());
  response.SetModel(OoUserModel("A B C AB AC BC"));
  d.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

}  // namespace

TEST_F(AnovaViewTest, TheAnnotatedAnovaOfAMixtureSpeaksOfComponents) {
  MixtureStudy(document);
  testsupport::ScopedPreference annotated(GetGeneralPrefs(), OoGeneralPrefs::kAnovaAnnotation, OoValue(1));
  OoAnovaView& v = Open();
  const std::vector<std::string> lines = ShownLines(v);
  ASSERT_TRUE(AnyLineHas(lines, "  Linear Mixture")) << Message();
  // The table tests the linear blending terms together (p < 0.0001), AB
  // (0.0011) and BC (0.013) below 0.05, AC (0.75) not: the note names them
  // as the table does.
  EXPECT_TRUE(AnyLineHas(lines, "In this case Linear Mixture, AB, BC are significant model terms."));
  EXPECT_FALSE(AnyLineHas(lines, "In this case A, B, C"));
  // The equations are told in components, never as factors coded -1 and +1.
  EXPECT_TRUE(TextHas(lines, "The equation in terms of L_Pseudo components can be used to make predictions"));
  EXPECT_TRUE(TextHas(
      lines, "Each component is coded from 0 at its lower limit, the coded components of a blend summing to 1."));
  EXPECT_TRUE(TextHas(lines, "The equation in terms of real components can be used to make predictions"));
  EXPECT_TRUE(TextHas(lines, "The equation in terms of actual components can be used to make predictions"));
  EXPECT_FALSE(TextHas(lines, "coded as +1"));
  EXPECT_FALSE(TextHas(lines, "levels of each factor"));
  EXPECT_FALSE(TextHas(lines, "the intercept"));
}

// A general factorial of one three-level and one two-level categoric
// factor, replicated, fitted by A + B.
void CategoricStudy(OoDocument& document) {
  OoDesign& d = document.GetDesign();
  DesignBuilder(d).Study(kStudyFactorial).Categoric(1, 3).Categoric(1, 2).Runs(12).Responses(1).Build();
  const double a[] = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
  const double b[] = {0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1};
  const double y[] = {10, 14, 19, 12, 17, 21, 11, 15, 18, 13, 16, 22};
  OoFactor& fa = *d.GetFactor(0);
  OoFactor& fb = *d.GetFactor(1);
  OoResponse& response = *d.GetResponse(0);
  for (std::size_t r = 0; r < 12; ++r) {
    fa[r] = a[r];
    fb[r] = b[r];
    response[r] = y[r];
  }
  d.SetAnalysisTraits(d.MakeAnalysisTraits(kModelKindFactorial, -1));
  response.SetAnalysisTraits(*d.GetAnalysisTraits());
  response.curvature = false;
  response.SetModel(OoUserModel("Intercept A B"));
  d.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
}

TEST_F(AnovaViewTest, TheAnnotatedAnovaOfCategoricFactorsTellsTheirContrasts) {
  CategoricStudy(document);
  testsupport::ScopedPreference annotated(GetGeneralPrefs(), OoGeneralPrefs::kAnovaAnnotation, OoValue(1));
  OoAnovaView& v = Open();
  const std::vector<std::string> lines = ShownLines(v);
  ASSERT_TRUE(AnyLineHas(lines, "Final Equation in Terms of Coded Factors:")) << Message();
  EXPECT_TRUE(TextHas(lines, "A categoric factor has one coded column per level but the last (A[1], A[2], ...):"));
  EXPECT_TRUE(TextHas(lines, "+1 at its own level, -1 at the last level and 0 at the others"));
  EXPECT_FALSE(TextHas(lines, "the high levels of the factors are coded as +1"));
}

namespace {

// The annotated evaluation of the document's split plot for the model
// Intercept A B, as its results view shows it.
std::vector<std::string> SplitPlotEvaluationLines(OoDocument& document, wxFrame* frame) {
  OoEvaluationData& evaluation = *document.GetEvaluation();
  evaluation.model->terms = OoUserModel("Intercept A B").terms;
  evaluation.ClearResults();
  auto* view = dynamic_cast<OoEvaluationResultsView*>(
      NewEvaluationResultsView(document, OoNodeId(kEvaluationResultsViewKind, 0)));
  if (view == nullptr) return {};
  view->SetHostPane(frame);
  view->BuildMenu();
  view->RebuildWindow(true);
  view->SetWindowBounds(OoRect{0, 0, 800, 560}, true);
  PumpUntil([] { return false; }, 30);
  std::vector<std::string> lines;
  if (view->GetReport()) lines = testsupport::SplitReportLines(testsupport::WriteTabText(*view->GetReport()));
  OoView::DeleteView(view);
  return lines;
}

}  // namespace

// Four whole plots (groups) and one whole-plot model term, A: the corrected
// whole-plot total of 3 df leaves 2 whole-plot residual df, so the note does
// not ask for more groups; two whole plots leave none, and it does.
TEST_F(AnovaViewTest, TheAnnotatedEvaluationOfASplitPlotAsksForGroupsOnlyWhenTooFew) {
  testsupport::ScopedPreference annotation(GetMathPrefs(), OoMathPrefs::kEvalAnnotation, OoValue(1));
  const std::string tooFew =
      "You must have more groups than whole-plot model df in order to estimate the variance components.";
  SplitPlot(document, {10.2, 12.9, 14.1, 15.8, 11.5, 13.6, 13.2, 15.9});
  std::vector<std::string> lines = SplitPlotEvaluationLines(document, frame);
  ASSERT_TRUE(AnyLineHas(lines, "Whole-plot Degrees of Freedom"));
  EXPECT_FALSE(AnyLineHas(lines, tooFew));
  EXPECT_TRUE(AnyLineHas(lines,
                         "The groups leave 2 whole-plot residual df beyond the model: the variance components "
                         "can be estimated."));

  OoDesign& d = document.GetDesign();
  for (int r = 0; r < 8; ++r) {
    (*d.GetFactor(0))[static_cast<std::size_t>(r)] = r < 4 ? -1.0 : 1.0;
    d.SetRunGroup(r, r / 4 + 1);
  }
  d.PrepareAllAnalyses();
  document.RebuildAnalyses(true, false);
  lines = SplitPlotEvaluationLines(document, frame);
  ASSERT_TRUE(AnyLineHas(lines, "Whole-plot Degrees of Freedom"));
  EXPECT_TRUE(AnyLineHas(lines, tooFew));
}
