// The post-analysis guide page and the coefficients table view.
#include "factors/vocabulary/DesignTypes.h"
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "factors/response/OoResponse.h"
#include "model/terms/ModelCodes.h"
#include "model/space/OoAnalysisTraits.h"
#include "model/functions/OoUserModel.h"
#include "preferences/groups/OoGeneralPrefs.h"
#include "reports/analysis/OoCoefficientsTable.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MainFrameRecorder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/optimization/PostAnalysisViews.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Splits a line at its tabs and keeps empty cells, so a line with n tabs gives n + 1 cells:
// "A\t\t4" gives "A", "" and "4", and an empty line gives one empty cell. Positions counted from
// the end therefore stay in step with the table's columns.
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

TEST(PostAnalysisViewTest, TheGuidePage) {
  // The literals are split after \x01 because a hex escape takes in every hex digit that follows,
  // and B is one: "\x01B" would be read as a single escape.
  EXPECT_EQ(OoPostAnalysisView::Caption(), std::string("\x01"
                                                       "B+Post-Analysis Choices\x01"
                                                       "B-"));
  const std::string text = OoPostAnalysisView::Text();
  // rfind with position 0 can match only at the very start, so this tests what the text begins
  // with.
  EXPECT_EQ(text.rfind("\n\n1. Point Prediction - enter your desired", 0), 0u);
  EXPECT_NE(text.find("\n\n3. Coefficients Table - summarize the coefficients or p-values in your model."),
            std::string::npos);
}

// A replicated 2^2 factorial, y = 10, 18, 12, 22, 11, 17, 13, 21, fitted by A + B.
class CoefTableViewTest : public ::testing::Test {
 protected:
  // Builds the design first, then the model, then the analyses, and last the frame that will host
  // the view.
  void SetUp() override {
    InstallWindowDrawingHooks();
    OoDesign& design = document.GetDesign();
    testsupport::DesignBuilder(design)
        .Study(kStudyFactorial)
        .Type(kDesignTwoLevelFactorial)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1)
        .ResponseValues(0, {10, 18, 12, 22, 11, 17, 13, 21})
        .Build();
    design.SetUserModel(OoUserModel("Intercept A B"));
    design.SetAnalysisTraits(design.MakeAnalysisTraits(kModelKindFactorial, -1));
    // Copies the traits just set on the design, so that line has to come first. Design and
    // response get the same model before the analyses are prepared and rebuilt from it.
    design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.GetResponse(0)->SetModel(OoUserModel("Intercept A B"));
    design.PrepareAllAnalyses();
    document.RebuildAnalyses(true, false);
    m_frame = new wxFrame(nullptr, wxID_ANY, "coefficients", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(700, 400);
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    // Destroy only marks a top-level window for later deletion. The yield handles pending events
    // before the drawing hooks are removed.
    m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }
  // Host pane, menu, window and toolboxes are set up in that order. The caller owns the view and
  // has to delete it before TearDown destroys the frame it sits in; the fixture keeps no list.
  OoCoefTableView* Open() {
    auto* view = dynamic_cast<OoCoefTableView*>(NewCoefTableView(document));
    view->SetHostPane(m_frame);
    view->BuildMenu();
    view->RebuildWindow(true);
    view->ShowToolboxes(true);
    return view;
  }
  // The tests know menu items by key, while the menu runs them by command id. This looks up the
  // id, or gives -1 when no item has the key.
  int CommandOf(OoView& view, int key) {
    for (const auto& item : view.GetViewMenu().GetItems())
      if (item.key == key) return item.commandId;
    return -1;
  }
  // Asks the menu for the item's "enab" property, the state as the menu itself reports it.
  bool Enabled(OoView& view, int key) {
    OoValue value;
    view.GetViewMenu().GetValue(OoPropertyKey(key, "enab"), value);
    return value.ToInt() != 0;
  }

  testsupport::TempConfigFolder config{"vq10-coefficients"};
  testsupport::MainFrameRecorder posted;
  OoDocument document;
  wxFrame* m_frame = nullptr;
};

TEST_F(CoefTableViewTest, CoefficientsPValuesAndColours) {
  OoCoefTableView* view = Open();
  // R: A <- rep(c(-1,1), 4); B <- rep(c(-1,-1,1,1), 2); y <- c(10,18,12,22,11,17,13,21)
  //    coef(lm(y ~ A + B))            # 15.5, 4, 1.5
  //    anova(lm(y ~ A + B))$"Pr(>F)"  # A 5.49e-05, B 0.00513
  const std::vector<std::string> lines = testsupport::SplitReportLines(testsupport::WriteTabText(*view->GetTable()));
  // The coefficients and the p-values stand in different lines, so each line is tested for both
  // and the flags remember what was found.
  bool coefficients = false;
  bool pValues = false;
  for (const std::string& line : lines) {
    const std::vector<std::string> cells = Cells(line);
    if (cells.size() < 4) continue;
    double a = 0;
    double b = 0;
    // A's and B's values are the last two cells. Headings and blank cells make stod throw, and
    // such lines are passed over.
    try {
      a = std::stod(cells[cells.size() - 2]);
      b = std::stod(cells[cells.size() - 1]);
    } catch (const std::exception&) {
      continue;
    }
    // A's coefficient is half the difference of its level means, (19.5 - 11.5) / 2 = 4, and B's is
    // (17 - 14) / 2 = 1.5.
    if (std::fabs(a - 4) < 1e-9 && std::fabs(b - 1.5) < 1e-9) coefficients = true;
    // The tolerances fit p-values shown to three digits: 5.44e-05 to 5.54e-05 passes for A.
    if (std::fabs(a - 5.49e-05) < 5e-7 && std::fabs(b - 0.00513) < 5e-6) pValues = true;
  }
  EXPECT_TRUE(coefficients) << testsupport::WriteTabText(*view->GetTable());
  EXPECT_TRUE(pValues) << testsupport::WriteTabText(*view->GetTable());

  // p-values off and coefficients off: still the coefficients.
  view->GetViewMenu().OnCommandRange(CommandOf(*view, kMenuShowPValues));
  // The menu's work is partly queued, so it is finished before the next command and before
  // anything is checked.
  FinishQueuedWork();
  view->GetViewMenu().OnCommandRange(CommandOf(*view, kMenuShowCoefficients));
  FinishQueuedWork();
  EXPECT_EQ(view->showPValues, 0);
  EXPECT_EQ(view->showCoefficients, 0);
  // The view's flag is 0 here, yet the table shows coefficients: with both choices off the table
  // falls back to them, and the flag keeps the user's choice.
  EXPECT_TRUE(view->GetTable()->ShowsCoefficients());
  EXPECT_FALSE(view->GetTable()->ShowsPValues());
  // The rebuilt grid's table holds A's and B's coefficients, no p-value.
  auto* grid = dynamic_cast<OoSummaryGridView*>(view->GetWindow());
  // The window is fetched again after the commands, since they rebuild it and a pointer from
  // before could be stale.
  ASSERT_NE(grid, nullptr);
  const std::string shown = testsupport::WriteTabText(*grid->GetTable());
  EXPECT_NE(shown.find("\t4\t1.5"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("5.49"), std::string::npos) << shown;

  // A pop-out copy: its own table over the document, the view's flags.
  OoView* copy = view->Clone();
  auto* popOut = dynamic_cast<OoCoefTableView*>(copy);
  ASSERT_NE(popOut, nullptr);
  EXPECT_NE(popOut->GetTable(), view->GetTable());
  EXPECT_EQ(popOut->showPValues, 0);
  EXPECT_EQ(popOut->showCoefficients, 0);
  EXPECT_EQ(popOut->pValueColors, view->pValueColors);
  OoView::DeleteView(copy);

  // Colours off disables the legend item, on enables it again; the choice
  // is kept in preference 36 for the next view.
  EXPECT_TRUE(Enabled(*view, kMenuColorLegend));
  view->GetViewMenu().OnCommandRange(CommandOf(*view, kMenuPValueColors));
  FinishQueuedWork();
  EXPECT_EQ(view->pValueColors, 0);
  EXPECT_FALSE(Enabled(*view, kMenuColorLegend));
  EXPECT_FALSE(GetGeneralPrefs().GetFlag(OoGeneralPrefs::kShowPValColors));
  // Created without a window, only to read the flag a new view starts with.
  OoCoefTableView* next = dynamic_cast<OoCoefTableView*>(NewCoefTableView(document));
  EXPECT_EQ(next->pValueColors, 0);
  OoView::DeleteView(next);
  view->GetViewMenu().OnCommandRange(CommandOf(*view, kMenuPValueColors));
  FinishQueuedWork();
  EXPECT_TRUE(Enabled(*view, kMenuColorLegend));
  EXPECT_EQ(view->GetHelpMessage(1005), "Toggle p-value color legend on/off");
  const std::string png = (std::filesystem::temp_directory_path() / "coefficients-table.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, png));
  testsupport::KeepPicture(png);
  // Deleted before TearDown destroys the frame that hosts it.
  OoView::DeleteView(view);
}

}  // namespace
