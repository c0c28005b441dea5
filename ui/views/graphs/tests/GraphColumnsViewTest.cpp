// The Graph Columns view: the plottable columns, their correlations (checked
// against R), the LOESS tool's rules, the "Select Rows & Columns" dialog's
// object, and the view reached from the navigation tree of a 2^2 design,
// its pair chosen by a click on the correlation grid and from the Y list.
#include "design/object/OoDesign.h"
#include "document/study/OoDocument.h"
#include "document/study/OoNodeTree.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "model/space/OoAnalysisTraits.h"
#include "foundation/values/MissingValues.h"
#include "graphs/xy/OoDesignTableGraph.h"
#include "graphs/xy/XYScatterGraphData.h"
#include "numerics/OoMatrix.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "ui/shell/tests/gui/MainViewTestSupport.h"
#include "ui/toolkit/controls/OoControlLinks.h"
#include "ui/toolkit/palettes/OoToolbox.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "drawing/holder/OoGraphHolder.h"
#include "ui/views/graphs/OoWindowGraphHolder.h"
#include "ui/views/analysis/matrices/MatrixGrid.h"
#include "ui/views/analysis/matrices/MatrixGridMenu.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/views/analysis/matrices/MatrixTable.h"
#include "ui/views/analysis/matrices/OoMatrixElementSelection.h"
#include "ui/views/graphs/GraphViews.h"
#include "ui/views/graphs/OoGraphColumnsDialog.h"
#include "ui/views/graphs/OoGraphColumnsView.h"
#include "ui/views/graphs/OoGraphColumnsWindow.h"
#include "ui/views/design/tests/ShownDialogs.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/minifram.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using testsupport::DesignBuilder;
using testsupport::KeepPicture;

namespace {

namespace fs = std::filesystem;

// Copies the names into a plain vector of strings, so that one EXPECT_EQ can check the whole list,
// its order included, and print both sides when they differ.
std::vector<std::string> Names(const OoGraphColumnList& columns) {
  return std::vector<std::string>(columns.names.begin(), columns.names.end());
}

// The unrandomised 2^3 in standard order with one response.
void Make2To3(OoDesign& design) {
  // The first factor changes fastest, then the second, then the third. The expected correlations
  // with standard order rest on this row order, so moving a row changes them.
  DesignBuilder(design)
      .Rows({{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, 1}, {1, 1, 1}})
      .Responses(1)
      .ResponseValues(0, {3, 5, 4, 8, 6, 9, 7, 12})
      .Build();
  design.PrepareAllAnalyses();
  design.PrepareAnalysis(-1, nullptr);
}

}  // namespace

// The first design has responses but no factors, and its list is compared in full: no block,
// standard order or factor column may slip in. The second checks only that "Block" is present
// somewhere and that "None" still closes the list.
TEST(GraphColumnListTest, DesignColumnsAppearOnlyWhereTheDesignHasThem) {
  OoDesign none;
  DesignBuilder(none).Responses(2).Runs(3).Build();
  none.GetResponse(0)->SetName("R1");
  none.GetResponse(1)->SetName("R2");
  OoGraphColumnList plain;
  plain.Build(none);
  EXPECT_EQ(Names(plain), (std::vector<std::string>{"Run", "Row Status", "R1", "R2", "None"}));

  OoDesign blocked;
  DesignBuilder(blocked).Numeric(2).Responses(1).Runs(4).Blocks(2).Build();
  OoGraphColumnList withBlocks;
  withBlocks.Build(blocked);
  const std::vector<std::string> names = Names(withBlocks);
  EXPECT_NE(std::find(names.begin(), names.end(), "Block"), names.end());
  EXPECT_EQ(names.back(), "None");
}

TEST(GraphColumnCorrelationTest, AnUnrandomisedTwoToTheThree) {
  OoDesign design;
  Make2To3(design);
  OoGraphColumnList columns;
  columns.Build(design);
  const std::shared_ptr<OoMatrix> r = GraphColumnCorrelations(design, columns);
  // The closing "None" is a list entry without a row or column in the matrix, hence one less than
  // the number of names.
  const int n = static_cast<int>(columns.names.size()) - 1;
  ASSERT_EQ(static_cast<int>(r->GetColumnCount()), n);
  ASSERT_EQ(static_cast<int>(r->GetRowCount()), n);
  const int stdOrder = columns.FindKind(kGraphColumnStdOrder);
  // The count of design columns doubles as the index of the first factor, because the factors
  // follow the design columns directly. Here a, a + 1 and a + 2 are A, B and C.
  const int a = columns.GetDesignColumnCount();
  // R: so <- 1:8; A <- rep(c(-1, 1), 4); B <- rep(c(-1, -1, 1, 1), 2); C <- rep(c(-1, 1), each = 4)
  struct Case {
    int x;
    int y;
    double expected;
  };
  // By hand for standard order and A: the runs at +1 sum to 2 + 4 + 6 + 8 = 20, those at -1 to 16,
  // so the cross product is 4. The sums of squares are 42 and 8, and 4 / sqrt(336) = 0.2182. B
  // doubles the cross product to 8 and C to 16, which doubles the correlation each time. The pair
  // A, B is read both ways round to show the symmetry.
  const Case cases[] = {
      {stdOrder, a, 0.2182179},      // cor(so, A)
      {stdOrder, a + 1, 0.4364358},  // cor(so, B)
      {stdOrder, a + 2, 0.8728716},  // cor(so, C)
      {a, a + 1, 0.0},               // cor(A, B)
      {a + 1, a, 0.0},
      {a, a, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(columns.names[static_cast<std::size_t>(c.x)] + " / " + columns.names[static_cast<std::size_t>(c.y)]);
    // The expected values carry seven decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(r->Get(static_cast<std::uint64_t>(c.x), static_cast<std::uint64_t>(c.y)), c.expected, 5e-8);
  }
  const int status = columns.FindKind(kGraphColumnRowStatus);
  const int space = columns.FindKind(kGraphColumnSpacePointType);
  for (const int missing : {status, space}) {
    // The index must be checked before use: it is cast to an unsigned type below, where a negative
    // one would become a huge position. The loop then reads both the row and the column of the
    // kind, and so its diagonal element too.
    ASSERT_GE(missing, 0);
    for (int j = 0; j < n; ++j) {
      EXPECT_TRUE(IsMissing(r->Get(static_cast<std::uint64_t>(missing), static_cast<std::uint64_t>(j)))) << j;
      EXPECT_TRUE(IsMissing(r->Get(static_cast<std::uint64_t>(j), static_cast<std::uint64_t>(missing)))) << j;
    }
  }
}

TEST(GraphColumnCorrelationTest, ACategoricFactorCorrelatesAsMissingWithItselfToo) {
  OoDesign design;
  DesignBuilder(design).Numeric(1).Categoric(1, 2).Responses(1).Rows({{-1, 0}, {1, 0}, {-1, 1}, {1, 1}}).Build();
  design.PrepareAllAnalyses();
  design.PrepareAnalysis(-1, nullptr);
  OoGraphColumnList columns;
  columns.Build(design);
  const std::shared_ptr<OoMatrix> r = GraphColumnCorrelations(design, columns);
  // The single numeric factor comes first, so the categoric one sits one place after it. The loop
  // below includes j == categoric, the diagonal, where a numeric column such as A in the 2^3 gives
  // 1.
  const int categoric = columns.GetDesignColumnCount() + 1;
  const int n = static_cast<int>(columns.names.size()) - 1;
  for (int j = 0; j < n; ++j)
    EXPECT_TRUE(IsMissing(r->Get(static_cast<std::uint64_t>(categoric), static_cast<std::uint64_t>(j)))) << j;
}

TEST(MatrixElementSelectionTest, MakeThisTheDefaultNeedsEqualSelections) {
  const OoElementMask rows{true, false, true};
  const OoElementMask columns{true, false, true};
  // The masks are turned into text that lists the positions of the chosen elements, joined by
  // bars: true, false, true becomes "0|2". The last two masks are the defaults, chosen to differ
  // from the starting selection so that a return to them can be seen.
  OoMatrixElementSelection selection(kElementSelectionTitle, kElementSelectionTemplate, rows, columns, "A|B|C", "A|B|C",
                                     OoElementMask{true, true, false}, OoElementMask{true, true, false});
  OoControlLinks links;
  EXPECT_EQ(selection.GetRowSelection(), "0|2");
  struct Step {
    int control;
    const char* rows;
    const char* columns;
    bool enabled;
    bool ticked;
  };
  // Ticked before each step: the box clears whenever it is disabled.
  const Step steps[] = {
      {kElementRowList, "0|2", "0|2", true, true},
      {kElementColumnList, "0|2", "0", false, false},
      {kElementRowList, "", "", false, false},
  };
  // Both texts are set before Validate is told which control changed. The first step has equal
  // selections and keeps its tick; the second differs in the columns, which disables and clears
  // the box. The third shows that equality is not enough: two empty selections are equal, yet the
  // box is disabled.
  for (const Step& s : steps) {
    selection.SetRowSelection(s.rows);
    selection.SetColumnSelection(s.columns);
    selection.SetMakeDefault(true);
    EXPECT_TRUE(selection.Validate(links, s.control));
    EXPECT_EQ(selection.IsMakeDefaultEnabled(), s.enabled) << s.rows << " / " << s.columns;
    EXPECT_EQ(selection.GetMakeDefault(), s.ticked) << s.rows << " / " << s.columns;
  }
  // "&Default": both defaults back (they differ here) and the box usable.
  selection.SetMakeDefault(true);
  // The default masks true, true, false read back as "0|1". The tick set just before is cleared
  // although the box stays enabled, unlike the first step above, where the same tick survived.
  EXPECT_TRUE(selection.Validate(links, kElementDefaultButton));
  EXPECT_EQ(selection.GetRowSelection(), "0|1");
  EXPECT_EQ(selection.GetColumnSelection(), "0|1");
  EXPECT_TRUE(selection.IsMakeDefaultEnabled());
  EXPECT_FALSE(selection.GetMakeDefault());
}

TEST(MatrixElementSelectionTest, PiecesThatNameNoElementAreSkipped) {
  struct Case {
    const char* text;
    OoElementMask expected;
  };
  // With three elements, "1||x|7|-1|2" keeps only 1 and 2: the empty piece, the letter, the
  // position past the end and the negative one are dropped without spoiling the rest. A leading
  // zero does no harm, so "01" names element 1.
  const Case cases[] = {
      {"0|2", {true, false, true}},
      {"", {false, false, false}},
      {"1||x|7|-1|2", {false, true, true}},
      {"01", {false, true, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(ElementMaskOf(c.text, 3), c.expected) << c.text;
}

TEST(LoessBandwidthTest, TitleAndDefault) {
  OoLOESSBandwidthObject object;
  OoControlLinks links;
  // The object holds the bandwidth in percent while the title shows it as a fraction without
  // trailing zeros: 50 reads "0.5" and 33.4 reads "0.334". The default button has to renew both
  // the number and the title.
  object.bandwidth = 50.0;
  EXPECT_TRUE(object.Validate(links, kLoessGauge));
  EXPECT_EQ(object.gaugeTitle, "0.5");
  EXPECT_TRUE(object.Validate(links, kLoessDefaultButton));
  EXPECT_DOUBLE_EQ(object.bandwidth, 33.4);
  EXPECT_EQ(object.gaugeTitle, "0.334");
}

namespace {

// Reads the entries as they stand and does not redraw anything. The tests therefore refresh the
// window and let events run before they call this after a change of pair.
std::vector<std::string> LegendTexts(OoGraphColumnsWindow& window) {
  std::vector<std::string> texts;
  for (const auto& entry : window.GetHolder()->GetLegend().GetEntries()) texts.push_back(entry.text);
  return texts;
}

// The grid cell that shows matrix column x and matrix row y; (-1, -1) when not shown.
OoGridCell CellOf(const MatrixTable<OoMatrix>& table, int x, int y) {
  // Grid positions equal matrix positions only while nothing is left out, so the table's own
  // mapping is searched. The two coordinates are found independently: if only the row is hidden,
  // the column is still filled in and the row stays -1.
  OoGridCell cell{-1, -1};
  const OoTableExtent extent = table.GetExtent();
  for (int c = 0; c < extent.columns; ++c)
    if (table.MatrixColumnOf(c) == x) cell.column = c;
  for (int r = 0; r < extent.rows; ++r)
    if (table.MatrixRowOf(r) == y) cell.row = r;
  return cell;
}

bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The replicated 2^2 (y = 10, 18, 12, 22, 11, 17, 13, 21) in the program's
// document under a main view, the graph views entered into the factory.
class GraphColumnsMainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration hands back the creator that was there before. It is kept so that TearDown can
    // put it back, as the entry would otherwise remain for the tests that run later.
    previous = RegisterViewCreator(kNodeGraphColumns,
                                   [](OoDocument& document, OoNodeId id) { return NewGraphColumnsView(document, id); });
    shell.Open("graph columns", 900, 640, OoNodeViewFactory{CanReuseCachedView, OpenNodeView});
    OoDocument& program = GetDocument();
    OoDesign& design = program.GetDesign();
    DesignBuilder(design)
        .Rows({{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}})
        .Responses(1)
        .ResponseValues(0, {10, 18, 12, 22, 11, 17, 13, 21})
        .Build();
    design.GetResponse(0)->SetName("y");
    design.SetAnalysisTraits(design.MakeAnalysisTraits(0, -1));
    design.GetResponse(0)->SetAnalysisTraits(*design.GetAnalysisTraits());
    design.PrepareAllAnalyses();
    design.PrepareAnalysis(-1, nullptr);
    program.RebuildAnalyses(true, false);
    // The tree is rebuilt last, when the design, its response's traits and the analyses are all in
    // place.
    program.GetNodeTree().Rebuild(program, false);
  }
  void TearDown() override { RegisterViewCreator(kNodeGraphColumns, previous); }

  // Null when the current view is of another kind, or when there is none, so the tests assert on
  // the result before using it.
  OoGraphColumnsView* View() const { return dynamic_cast<OoGraphColumnsView*>(shell.view->GetCurrentView()); }
  // Looks the window up afresh on each call. The tests ask again after each change of pair and do
  // not go on with the earlier pointer.
  OoGraphColumnsWindow* Window() const {
    OoGraphColumnsView* view = View();
    return view != nullptr ? dynamic_cast<OoGraphColumnsWindow*>(view->GetWindow()) : nullptr;
  }
  // Returns an empty string when the window could not be saved, and the path of the picture
  // otherwise. Callers for whom the picture matters assert that the result is not empty.
  std::string Keep(wxWindow& top, const std::string& name) {
    const std::string png = (fs::path(config.Root().string()) / (name + ".png")).string();
    if (!SaveWindowPng(top, png)) return {};
    KeepPicture(png);
    return png;
  }

  OoDesignViewCreator previous;
  // Members are built in this order and destroyed in reverse, so the temporary folder and the
  // message box recorder exist before the shell and outlast it. Keep the shell last.
  testsupport::TempConfigFolder config{"vq10-graph-columns"};
  testsupport::MessageBoxRecorder boxes;
  RegisteredDesignViews designViews;
  MainViewWindow shell;
};

}  // namespace

TEST_F(GraphColumnsMainViewTest, TheNodeShowsThePairAndTheGridAndListsChooseAnother) {
  ASSERT_TRUE(shell.Show(kNodeGraphColumns, -1));
  // The condition is never true, so this only lets events be handled until the limit is reached.
  // The same idiom follows each simulated input below.
  PumpUntil([] { return false; }, 200);
  OoGraphColumnsView* view = View();
  ASSERT_NE(view, nullptr);
  OoGraphColumnsWindow* window = Window();
  ASSERT_NE(window, nullptr);
  // The same data object is held through the whole test. The clicks and the list choice must
  // change it in place for the later checks on xColumn and yColumn to hold.
  const std::shared_ptr<XYScatterGraphData> data = view->GetGraphData();
  const int a = data->columns.GetDesignColumnCount();
  // With two factors, B is at a + 1 and the response at a + 2. The view is expected to open with
  // the first factor on X and the response on Y.
  const int y = a + 2;
  EXPECT_EQ(data->xColumn, a);
  EXPECT_EQ(data->yColumn, y);
  // Both palettes are shown.
  ASSERT_EQ(view->GetToolboxes().size(), 2u);
  for (OoToolbox* toolbox : view->GetToolboxes()) EXPECT_TRUE(toolbox->IsVisible()) << toolbox->GetTitle();
  // R: cor(rep(c(-1, 1), 4), c(10, 18, 12, 22, 11, 17, 13, 21)) = 0.9237604
  EXPECT_NEAR(data->correlation, 0.9237604, 5e-8);
  window->GetPeer()->Refresh();
  PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(HasLine(LegendTexts(*window), "Correlation: 0.924"));
  ASSERT_FALSE(Keep(*shell.frame, "graph-columns-view").empty());

  // The Grid page: a click on the cell of column A and row B plots B against A.
  OoGraphColumnsDialog* grid = view->GetGridPage();
  ASSERT_NE(grid, nullptr);
  MatrixGrid<OoMatrix>* cells = grid->GetGrid();
  ASSERT_NE(cells, nullptr);
  const MatrixTable<OoMatrix>& table = *grid->GetTable();
  EXPECT_EQ(cells->Controller().GetCurrentCell(), CellOf(table, a, y));
  // X picks the grid column and Y the grid row, so B against A is column A and row B. The cell
  // with the two swapped would plot A against B.
  const OoGridCell ab = CellOf(table, a, a + 1);
  ASSERT_GE(ab.column, 0);
  ASSERT_GE(ab.row, 0);
  const OoRect cell = cells->Controller().GetLayout().GetCellRect(ab.column, ab.row);
  wxWindow* gridWindow = cells->GetPeer();
  ASSERT_NE(gridWindow, nullptr);
  const int cx = (cell.left + cell.right) / 2;
  const int cy = (cell.top + cell.bottom) / 2;
  // The click is aimed at the middle of the cell, clear of its borders, and needs both the press
  // and the release.
  SendMouse(gridWindow, wxEVT_LEFT_DOWN, cx, cy);
  SendMouse(gridWindow, wxEVT_LEFT_UP, cx, cy);
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(data->xColumn, a);
  EXPECT_EQ(data->yColumn, a + 1);
  window = Window();
  ASSERT_NE(window, nullptr);
  window->GetPeer()->Refresh();
  PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(HasLine(LegendTexts(*window), "Correlation: 0.000"));  // cor(A, B) = 0 by orthogonality
  EXPECT_EQ(cells->Controller().GetCurrentCell(), ab);
  OoToolbox* palette = view->GetToolboxes().front();
  if (palette->GetFrame() != nullptr) Keep(*palette->GetFrame(), "graph-columns-grid-page");

  // A click on the cell already plotted changes nothing.
  OoPrintableWindow* before = view->GetWindow();
  SendMouse(gridWindow, wxEVT_LEFT_DOWN, cx, cy);
  SendMouse(gridWindow, wxEVT_LEFT_UP, cx, cy);
  PumpUntil([] { return false; }, 100);
  EXPECT_EQ(view->GetWindow(), before);

  // The Menu page's axis lists followed and never offer "None".
  palette->SelectPage(1);
  PumpUntil([] { return false; }, 100);
  OoGraphColumnsDialog* menu = view->GetMenuPage();
  ASSERT_NE(menu, nullptr);
  auto* yList = dynamic_cast<wxChoice*>(FindControl(menu->GetWindow(), kGraphColumnsYList));
  ASSERT_NE(yList, nullptr);
  EXPECT_EQ(yList->GetSelection(), a + 1);
  // Only "None" is left out, and it is the last name. Positions in the list therefore equal column
  // indices, which is why y can be used directly as the selection below.
  EXPECT_EQ(static_cast<int>(yList->GetCount()), static_cast<int>(data->columns.names.size()) - 1);
  EXPECT_EQ(yList->FindString("None"), wxNOT_FOUND);
  // y chosen in the Menu page's Y list: 0.924 again, and the grid's cell follows.
  yList->SetSelection(y);
  wxCommandEvent chosen(wxEVT_CHOICE, yList->GetId());
  chosen.SetEventObject(yList);
  chosen.SetInt(y);
  yList->GetEventHandler()->ProcessEvent(chosen);
  PumpUntil([] { return false; }, 200);
  EXPECT_EQ(data->yColumn, y);
  window = Window();
  ASSERT_NE(window, nullptr);
  window->GetPeer()->Refresh();
  PumpUntil([] { return false; }, 200);
  EXPECT_TRUE(HasLine(LegendTexts(*window), "Correlation: 0.924"));
  EXPECT_EQ(cells->Controller().GetCurrentCell(), CellOf(table, a, y));
  if (palette->GetFrame() != nullptr) Keep(*palette->GetFrame(), "graph-columns-menu-page");
}

namespace {

// Picks a list entry by position and sends the event that goes with it. A failed ASSERT here
// returns from this helper only; the calling test carries on with the failure recorded.
void Choose(OoDialog* page, int id, int position) {
  ASSERT_NE(page, nullptr);
  auto* box = dynamic_cast<wxChoice*>(FindControl(page->GetWindow(), id));
  ASSERT_NE(box, nullptr) << id;
  box->SetSelection(position);
  wxCommandEvent chosen(wxEVT_CHOICE, box->GetId());
  chosen.SetEventObject(box);
  chosen.SetInt(position);
  box->GetEventHandler()->ProcessEvent(chosen);
  PumpUntil([] { return false; }, 50);
}

void PressControl(OoDialog* page, int id, wxEventType type = wxEVT_BUTTON) {
  ASSERT_NE(page, nullptr);
  wxWindow* button = FindControl(page->GetWindow(), id);
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(type, button->GetId());
  click.SetEventObject(button);
  // An event sent by hand does not toggle the check box as a real click would. The value is
  // flipped first and the event carries the new state, so two presses in a row bring the box back
  // to where it was.
  if (type == wxEVT_CHECKBOX) {
    auto* box = dynamic_cast<wxCheckBox*>(button);
    ASSERT_NE(box, nullptr);
    box->SetValue(!box->GetValue());
    click.SetInt(box->GetValue() ? 1 : 0);
  }
  button->GetEventHandler()->ProcessEvent(click);
  PumpUntil([] { return false; }, 50);
}

}  // namespace

TEST_F(GraphColumnsMainViewTest, TheLoessToolFollowsThePairAndClearPointsClearsTheHighlights) {
  ASSERT_TRUE(shell.Show(kNodeGraphColumns, -1));
  PumpUntil([] { return false; }, 200);
  OoGraphColumnsView* view = View();
  ASSERT_NE(view, nullptr);
  const std::shared_ptr<XYScatterGraphData> data = view->GetGraphData();
  OoLOESSBandwidthDialog* loess = view->GetLoessPage();
  ASSERT_NE(loess, nullptr);
  // Held by reference, so the checks below see the view's own object as the pair changes, not a
  // snapshot.
  OoLOESSBandwidthObject& object = view->GetLoessObject();
  EXPECT_DOUBLE_EQ(object.bandwidth, 33.4);
  OoToolbox* palette = view->GetToolboxes().front();
  palette->SelectPage(1);
  PumpUntil([] { return false; }, 100);
  OoGraphColumnsDialog* menu = view->GetMenuPage();
  const int space = data->columns.FindKind(kGraphColumnSpacePointType);
  const int status = data->columns.FindKind(kGraphColumnRowStatus);
  const int a = data->columns.GetDesignColumnCount();
  const int y = a + 2;
  wxWindow* gauge = FindControl(loess->GetWindow(), kLoessGauge);
  wxWindow* box = FindControl(loess->GetWindow(), kLoessShowLine);
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(box, nullptr);

  // "Show line on graph" ticked: the line is drawn and the gauge is active.
  PressControl(loess, kLoessShowLine, wxEVT_CHECKBOX);
  EXPECT_EQ(data->loessShown, 1);
  EXPECT_TRUE(gauge->IsEnabled());
  OoToolbox* loessPalette = view->GetToolboxes().back();
  // Away from the other palette and the main frame, so that nothing hides it.
  loessPalette->MoveTo(OoPoint{960, 700});
  loessPalette->GetFrame()->Raise();
  PumpUntil([] { return false; }, 300);
  ASSERT_FALSE(Keep(*loessPalette->GetFrame(), "graph-columns-loess").empty());

  // A space point type on X leaves no use for a bandwidth: the gauge is disabled and its value
  // drops to 0. Going back to A must bring the default 33.4, not that 0.
  Choose(menu, kGraphColumnsXList, space);
  EXPECT_EQ(data->xColumn, space);
  EXPECT_EQ(object.gaugeEnabled, 0);
  EXPECT_DOUBLE_EQ(object.bandwidth, 0.0);
  EXPECT_FALSE(gauge->IsEnabled());
  Choose(menu, kGraphColumnsXList, a);
  EXPECT_EQ(object.gaugeEnabled, 1);
  EXPECT_DOUBLE_EQ(object.bandwidth, 33.4);  // not the last value

  PressControl(loess, kLoessDefaultButton);
  EXPECT_EQ(object.gaugeTitle, "0.334");
  // The graph data takes the bandwidth as a fraction, so the object's 33.4 percent arrives as
  // 0.334.
  EXPECT_DOUBLE_EQ(data->loessBandwidth, 0.334);

  // X a response: the line goes off, the box stays usable.
  Choose(menu, kGraphColumnsXList, y);
  EXPECT_EQ(object.showLine, 0);
  EXPECT_EQ(data->loessShown, 0);
  EXPECT_TRUE(box->IsEnabled());
  // Both categoric-like: the box is disabled.
  Choose(menu, kGraphColumnsXList, status);
  // The box is checked only after both lists have been set, since the rule needs both axes to be
  // of this sort.
  Choose(menu, kGraphColumnsYList, space);
  EXPECT_EQ(object.boxEnabled, 0);
  EXPECT_FALSE(box->IsEnabled());
  PumpUntil([] { return false; }, 100);
  ASSERT_FALSE(Keep(*shell.frame, "graph-columns-status-by-space-type").empty());

  // "&Clear Points": highlighted runs back to normal, no selected point.
  OoDesign& design = GetDocument().GetDesign();
  // Highlights live in the design and the selected point in the graph data. Both are set here
  // directly, so the button has to clear two places, with -1 standing for no selected point.
  design.SetRunHighlighted(1, true);
  design.SetRunHighlighted(4, true);
  data->selectedPoint = 3;
  PressControl(menu, kGraphColumnsClearPoints);
  for (int run = 0; run < design.GetRunCount(); ++run) EXPECT_FALSE(design.IsRunHighlighted(run, -1)) << run;
  EXPECT_EQ(data->selectedPoint, -1);
}

TEST_F(GraphColumnsMainViewTest, TheGridMenuChoosesTheShownRowsAndColumns) {
  // Puts the dialog behind the menu command. The chooser is shared beyond this fixture and is
  // taken out again once the command has been handled.
  InstallMatrixElementSelection();
  ASSERT_TRUE(shell.Show(kNodeGraphColumns, -1));
  PumpUntil([] { return false; }, 200);
  OoGraphColumnsView* view = View();
  ASSERT_NE(view, nullptr);
  const std::shared_ptr<XYScatterGraphData> data = view->GetGraphData();
  const int a = data->columns.GetDesignColumnCount();
  const int y = a + 2;
  OoGraphColumnsDialog* grid = view->GetGridPage();
  ASSERT_NE(grid, nullptr);
  OoToolbox* palette = view->GetToolboxes().front();
  const std::shared_ptr<OoMenu> menu = grid->GetPageMenu();
  ASSERT_NE(menu, nullptr);
  int command = -1;
  // The command's number is found through the item's key, so the test does not depend on its
  // position in the menu. A missing item leaves -1 and stops the test at the assertion.
  for (const auto& item : menu->GetItems())
    if (item.key == kCommandSelectMatrixElements) command = item.commandId;
  ASSERT_GT(command, 0);
  // Both flags start at the opposite of what is expected, so the test fails if the dialog never
  // comes up and the handler is never run.
  bool enabledBefore = true;
  bool enabledAfter = false;
  ShownDialogs dialogs([&](wxDialog* box) {
    // Rows and columns A and y, and the choice made the default.
    for (const int id : {kElementRowList, kElementColumnList}) {
      auto* list = dynamic_cast<wxListBox*>(FindControl(box, id));
      ASSERT_NE(list, nullptr) << id;
      list->DeselectAll();
      list->SetSelection(a);
      if (id == kElementRowList) {
        // Sent halfway, with only A chosen in the row list. The rows then differ from the columns
        // still shown, which is the state in which the default box must be disabled. The list
        // sends no event of its own when its selection is set from code.
        wxCommandEvent changed(wxEVT_LISTBOX, list->GetId());
        changed.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(changed);
        PumpUntil([] { return false; }, 20);
        enabledBefore = FindControl(box, kElementMakeDefault)->IsEnabled();  // rows {A}, columns as shown
      }
      // In a list with multiple selection this adds y to A. After the second pass both lists hold
      // the same two elements, and the default box becomes usable.
      list->SetSelection(y);
      wxCommandEvent changed(wxEVT_LISTBOX, list->GetId());
      changed.SetEventObject(list);
      list->GetEventHandler()->ProcessEvent(changed);
      PumpUntil([] { return false; }, 20);
    }
    enabledAfter = FindControl(box, kElementMakeDefault)->IsEnabled();
    const std::string png = (fs::path(config.Root().string()) / "graph-columns-select-elements.png").string();
    if (SaveWindowPng(*box, png)) KeepPicture(png);
  });
  dialogs.closeWith = 1;
  wxCommandEvent chosen(wxEVT_MENU, ToMenuItemId(command));
  palette->GetFrame()->GetEventHandler()->ProcessEvent(chosen);
  PumpUntil([] { return false; }, 200);
  SetMatrixElementChooser(nullptr);
  EXPECT_EQ(dialogs.shown, 1);
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  // The grid shows A and y only, with the plotted pair's cell current.
  const MatrixTable<OoMatrix>& table = *grid->GetTable();
  ASSERT_EQ(table.GetExtent().columns, 2);
  ASSERT_EQ(table.GetExtent().rows, 2);
  EXPECT_EQ(table.MatrixColumnOf(0), a);
  EXPECT_EQ(table.MatrixRowOf(1), y);
  // A is now at position 0 and y at position 1 in both directions. The plotted pair, A on X and y
  // on Y, is therefore column 0 and row 1.
  EXPECT_EQ(grid->GetGrid()->Controller().GetCurrentCell(), (OoGridCell{0, 1}));
  if (palette->GetFrame() != nullptr) Keep(*palette->GetFrame(), "graph-columns-grid-chosen");
}

TEST_F(GraphColumnsMainViewTest, TheViewMenuAndAPopOutCopy) {
  ASSERT_TRUE(shell.Show(kNodeGraphColumns, -1));
  PumpUntil([] { return false; }, 200);
  OoGraphColumnsView* view = View();
  ASSERT_NE(view, nullptr);
  OoMenu& menu = view->GetViewMenu();
  std::vector<std::string> texts;
  for (const auto& item : menu.GetItems())
    if (!item.text.empty()) texts.push_back(item.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"Show &Graphs Tool", "Show L&OESS Tool", "Show &Legend", "Pop-Out &View",
                                             "&Toolbar", "&Status Bar"}));
  struct Help {
    int index;
    const char* text;
  };
  // Index 1003 shows the fallback: an index without a help text of its own gives a fixed message,
  // not an empty string.
  const Help helps[] = {
      {1000, "Toggles Graphs tool window on/off"},
      {1001, "Toggles LOESS Bandwidth tool window on/off"},
      {1002, "Toggles graph legend on/off"},
      {1003, "Missing help message"},
      {32684, "Copies the current view to a separate window"},
  };
  for (const Help& h : helps) EXPECT_EQ(view->GetHelpMessage(h.index), h.text) << h.index;

  // The copy works on its own data with the same pair and its own correlations.
  view->GetGraphData()->colorByColumn = 0;
  OoView* copied = view->Clone();
  auto* copy = dynamic_cast<OoGraphColumnsView*>(copied);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->GetGraphData(), view->GetGraphData());
  EXPECT_EQ(copy->GetGraphData()->xColumn, view->GetGraphData()->xColumn);
  EXPECT_EQ(copy->GetGraphData()->yColumn, view->GetGraphData()->yColumn);
  EXPECT_EQ(copy->GetGraphData()->colorByColumn, 0);
  // Different matrix objects with equal entries: the copy has its own correlations, computed from
  // or equal to the same figures, and does not share the view's matrix.
  EXPECT_NE(copy->GetCorrelations(), view->GetCorrelations());
  EXPECT_DOUBLE_EQ(copy->GetCorrelations()->Get(2, 4), view->GetCorrelations()->Get(2, 4));
  OoView::DeleteView(copied);
}

TEST_F(GraphColumnsMainViewTest, DesignColumnAxesTakeTheirRangesAndTicks) {
  ASSERT_TRUE(shell.Show(kNodeGraphColumns, -1));
  PumpUntil([] { return false; }, 200);
  OoGraphColumnsWindow* window = Window();
  ASSERT_NE(window, nullptr);
  // Safe to reach through View() without another check, because Window() gives a non-null result
  // only when there is a view.
  const OoGraphColumnList& columns = View()->GetGraphData()->columns;
  // Eight runs, design ids 1 to 8, every row status normal.
  struct Case {
    int kind;
    double low;
    double high;
    int ticks;
  };
  // The tick count depends on the kind and not on the range alone: 1 to 8 gives eight ticks for
  // run order and standard order but seven for the design id.
  const Case cases[] = {
      {kGraphColumnRunOrder, 1, 8, 8},
      {kGraphColumnStdOrder, 1, 8, 8},
      {kGraphColumnDesignId, 1, 8, 7},
      {kGraphColumnRowStatus, 0, 0, 1},  // one distinct status: 0 .. 0, ticks at least 1
  };
  for (const Case& c : cases) {
    const int column = columns.FindKind(c.kind);
    ASSERT_GE(column, 0) << c.kind;
    // Missing values are passed in place of numbers, and the expected ranges are those of the
    // column's own data.
    const OoAxisSettings axis = window->ColumnAxisSettings(column, kMissingValue, kMissingValue);
    EXPECT_DOUBLE_EQ(axis.range.low, c.low) << c.kind;
    EXPECT_DOUBLE_EQ(axis.range.high, c.high) << c.kind;
    EXPECT_EQ(axis.tickCount, c.ticks) << c.kind;
  }
  // The row-status axis names its values.
  const OoAxisSettings status = window->ColumnAxisSettings(columns.FindKind(kGraphColumnRowStatus), 0, 0);
  // Must hold before the filter is used on the next line. The filter turns the stored status 0
  // into its word.
  ASSERT_TRUE(status.filter);
  EXPECT_EQ(status.filter->FormatValue(0), "Normal");
}
