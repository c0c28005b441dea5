// The constraint editor of a new design: the rows of its table against
// constraints worked by hand, the refusals of bad rows, the vertex tool's
// planes, and the sheet as a person uses it: rows typed into the grid, the
// tool opened by its button and set through its drop lists, Clear All with
// undo, Cancel.
#include "builders/driver/ConstraintEditorHook.h"
#include "design/tables/OoFactorTable.h"
#include "factors/constraints/ConstraintTextParser.h"
#include "factors/constraints/OoConstraint.h"
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "testsupport/KeptPictures.h"
#include "testsupport/MessageBoxRecorder.h"
#include "ui/toolkit/controls/OoDropListBox.h"
#include "ui/toolkit/controls/OoEditText.h"
#include "ui/toolkit/dialogs/OoFrameDialog.h"
#include "ui/toolkit/dialogs/OoPropertySheet.h"
#include "ui/toolkit/grid/OoController.h"
#include "ui/toolkit/grid/OoGridEdit.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/windows/ControlAppearance.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/windows/OoWnd.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/build/constraints/OoConstraintPage.h"
#include "ui/views/build/constraints/OoConstraintTable.h"
#include "ui/views/build/constraints/OoConstraintToolDialog.h"
#include "ui/views/build/constraints/OoVertexEdit.h"
#include "ui/views/build/constraints/OoVertexTable.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/propdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct FactorRange {
  int kind;
  double low;
  double high;
};

// A factor table of the kinds and ranges given, in order.
class Factors {
 public:
  explicit Factors(const std::vector<FactorRange>& ranges) {
    std::map<int, int> counts;
    for (const FactorRange& r : ranges) ++counts[r.kind];
    // Categoric factors among numeric ones: the Kinds layout counts both as
    // numeric and tells them apart by their type.
    const bool mixed = counts.count(kFactorCategoric) > 0;
    if (mixed) {
      counts[kFactorNumeric] += counts[kFactorCategoric];
      counts.erase(kFactorCategoric);
    }
    table = std::make_unique<OoFactorTable>(&designType, counts, mixed);
    for (std::size_t f = 0; f < ranges.size(); ++f) {
      OoFactorTableEntry& entry = table->GetEntry(table->EntryOfFactor(static_cast<int>(f)));
      entry.kind = ranges[f].kind;
      entry.SetLow(ranges[f].low, false);
      entry.SetHigh(ranges[f].high, false);
    }
  }
  std::int32_t designType = 0;
  std::unique_ptr<OoFactorTable> table;
};

DoubleConstraint Row(std::vector<double> coefficients, double low, double high) {
  DoubleConstraint c;
  for (std::size_t i = 0; i < coefficients.size(); ++i) c.SetCoefficient(i, coefficients[i]);
  c.low = low;
  c.high = high;
  return c;
}

std::string Cell(const OoTable& table, int column, int row) {
  OoValue value;
  table.GetCell(column, row, value);
  return value.ToString();
}

// The text of the first queued message, the queue emptied.
std::string TakeMessage() {
  std::optional<OoMessage> message = TakeNextQueuedMessage();
  ClearMessageQueue();
  return message ? message->text : std::string("<none>");
}

int TakeMessageId() {
  std::optional<OoMessage> message = TakeNextQueuedMessage();
  ClearMessageQueue();
  return message ? message->id : -1;
}

// ---------------------------------------------------------------- the rows

// 0.05 <= 1.4 A - 2.5 B + C <= 0.80: each term its text, a blank, the
// letter and two blanks; 1 written "+"; the limits with 15 digits.
TEST(ConstraintTable, RowsShowTheListAndStoreItBack) {
  Factors factors({{kFactorNumeric, 0, 1}, {kFactorNumeric, 0, 1}, {kFactorNumeric, 0, 1}});
  DoubleConstraintList list{Row({1.4, -2.5, 1.0}, 0.05, 0.80)};
  OoConstraintTable table(list, *factors.table, kConstraintTableRows, 3, 0, 0);
  EXPECT_EQ(table.GetExtent(), (OoTableExtent{3, 100}));
  EXPECT_EQ(Cell(table, 0, 0), "0.05");
  EXPECT_EQ(Cell(table, 1, 0), "+1.4 A  -2.5 B  + C  ");
  EXPECT_EQ(Cell(table, 2, 0), "0.8");
  EXPECT_EQ(Cell(table, 3, 0), "???");
  OoStringArray header;
  ASSERT_TRUE(table.GetColumnHeader(1, header));
  EXPECT_EQ(header.at(0), "Constraint");
  EXPECT_EQ(table.GetCellDataItem(2, 0).id, 1090);

  DoubleConstraintList stored;
  ASSERT_TRUE(table.StoreConstraints(stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].GetCoefficient(0), 1.4);
  EXPECT_EQ(stored[0].GetCoefficient(1), -2.5);
  EXPECT_EQ(stored[0].GetCoefficient(2), 1.0);
  EXPECT_EQ(stored[0].low, 0.05);
  EXPECT_EQ(stored[0].high, 0.8);

  // A coefficient of 1e-20 would print "1E-020": an E reads as the factor E.
  const std::string tiny = OoConstraintTable::NumberText(1e-20);
  EXPECT_EQ(tiny, "0.00000000000000000001");
  DoubleConstraintList small{Row({1e-20, 1.0}, 0.0, kMissingValue)};
  table.LoadFromConstraints(small);
  EXPECT_EQ(Cell(table, 1, 0).find('E'), std::string::npos);
  ASSERT_TRUE(table.StoreConstraints(stored));
  EXPECT_EQ(stored.at(0).GetCoefficient(0), 1e-20);
  // 2^70 is whole: fixed notation without decimals.
  EXPECT_EQ(OoConstraintTable::NumberText(1180591620717411303424.0), "1180591620717411303424");
}

struct RefusalCase {
  const char* name;
  int boundary;  // 3: the three factors are mixture components
  const char* low;
  const char* text;
  const char* high;
  int id;
  const char* ending;  // the end of message 172's text
};

// Each bad row is refused with one message; the rows stay as typed and the
// caller's list stays as it was.
TEST(ConstraintTable, BadRowsAreRefusedWithOneMessage) {
  const std::vector<RefusalCase> cases{
      {"upper below lower", 0, "2", "A", "1", kMsgConstraintHighNotAboveLow, ""},
      {"equal limits", 0, "1", "A + B", "1", kMsgInconsistentConstraint, "Low and High cannot be the same value."},
      {"no limits", 0, "", "A + B", "", kMsgInconsistentConstraint,
       "You must specify a numeric value for Low and/or High."},
      {"one component", 3, "0.1", "A", "0.5", kMsgInconsistentConstraint,
       "There must be more than one term for each constraint."},
      {"mixture total", 3, "0.5", "2A + 2B + 2C", "", kMsgInconsistentConstraint,
       "Cannot redefine mixture total in constraints."},
      // A's high actual value is 1.
      {"bound beyond the factor", 0, "5", "A", "", kMsgInconsistentConstraint,
       "Single term constraint conflicts with factor limits."},
      // -2 A >= 4 is A <= -2, below A's low of 0.
      {"bound below the factor", 0, "4", "-2A", "", kMsgInconsistentConstraint,
       "Single term constraint conflicts with factor limits."},
  };
  for (const RefusalCase& c : cases) {
    Factors factors({{kFactorNumeric, 0, 1}, {kFactorNumeric, 0, 1}, {kFactorNumeric, 0, 1}});
    DoubleConstraintList list{Row({1.0, 1.0, 0.0}, 0.2, kMissingValue)};
    OoConstraintTable table(list, *factors.table, kConstraintTableRows, 3, 0, c.boundary);
    ClearMessageQueue();
    ASSERT_TRUE(table.SetCell(0, 1, OoValue(c.low))) << c.name;
    ASSERT_TRUE(table.SetCell(1, 1, OoValue(c.text))) << c.name;
    ASSERT_TRUE(table.SetCell(2, 1, OoValue(c.high))) << c.name;
    EXPECT_EQ(QueuedMessageCount(), 0u) << c.name;
    DoubleConstraintList before = list;
    EXPECT_FALSE(table.StoreConstraints(list)) << c.name;
    EXPECT_EQ(QueuedMessageCount(), 1u) << c.name;
    std::optional<OoMessage> message = TakeNextQueuedMessage();
    ASSERT_TRUE(message.has_value()) << c.name;
    EXPECT_EQ(message->id, c.id) << c.name;
    const std::string ending = c.ending;
    if (!ending.empty()) {
      ASSERT_GE(message->text.size(), ending.size()) << c.name;
      EXPECT_EQ(message->text.substr(message->text.size() - ending.size()), ending) << c.name;
    }
    ClearMessageQueue();
    EXPECT_EQ(Cell(table, 0, 1), c.low) << c.name;
    EXPECT_EQ(Cell(table, 1, 1), c.text) << c.name;
    EXPECT_EQ(Cell(table, 2, 1), c.high) << c.name;
    ASSERT_EQ(list.size(), before.size()) << c.name;
    EXPECT_EQ(list[0].low, before[0].low) << c.name;
  }
}

// Limits take numbers only (e and E for exponents); an expression is read
// with exponents for at most four factors.
TEST(ConstraintTable, CellsCheckWhatIsTyped) {
  Factors factors({{kFactorNumeric, 0, 100},
                   {kFactorNumeric, 0, 100},
                   {kFactorNumeric, 0, 100},
                   {kFactorNumeric, 0, 100},
                   {kFactorNumeric, 0, 100}});
  DoubleConstraintList list;
  OoConstraintTable table(list, *factors.table, kConstraintTableRows, 4, 0, 0);
  ClearMessageQueue();
  EXPECT_FALSE(table.SetCell(0, 0, OoValue("2x")));
  EXPECT_EQ(TakeMessageId(), kMsgValueNotNumeric);
  EXPECT_EQ(Cell(table, 0, 0), "");
  EXPECT_TRUE(table.SetCell(0, 0, OoValue("2e1")));
  EXPECT_TRUE(table.SetCell(1, 0, OoValue("1E-3A + B")));
  EXPECT_EQ(QueuedMessageCount(), 0u);
  DoubleConstraintList stored;
  ASSERT_TRUE(table.StoreConstraints(stored));
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].low, 20.0);
  EXPECT_EQ(stored[0].GetCoefficient(0), 0.001);
  EXPECT_EQ(stored[0].GetCoefficient(1), 1.0);
  EXPECT_FALSE(table.SetCell(1, 1, OoValue("A + Q")));
  EXPECT_EQ(TakeMessageId(), kMsgBadConstraintTerm);

  // Five factors: E is a factor, so "1E-3A + B" is E - 3 A + B.
  OoConstraintTable five(list, *factors.table, kConstraintTableRows, 5, 0, 0);
  EXPECT_TRUE(five.CheckConstraintText("1E-3A + B"));
  OoConstraint read;
  ParseConstraintTerms(read, "1E-3A + B", 5, 0, false);
  EXPECT_EQ(read.GetCoefficient(4), 1.0);
  EXPECT_EQ(read.GetCoefficient(0), -3.0);
  EXPECT_EQ(read.GetCoefficient(1), 1.0);
}

// Rows are stored in row order without the empty ones; a list longer than
// the table's hundred rows comes back whole.
TEST(ConstraintTable, RowsComeBackInOrderAndAllOfThem) {
  Factors factors({{kFactorNumeric, 0, 10}, {kFactorNumeric, 0, 10}});
  DoubleConstraintList list;
  OoConstraintTable table(list, *factors.table, kConstraintTableRows, 2, 0, 0);
  const std::vector<std::pair<int, std::string>> rows{{2, "A + B"}, {5, "A - B"}, {9, "2A + B"}};
  for (const auto& [row, text] : rows) {
    ASSERT_TRUE(table.SetCell(1, row, OoValue(text)));
    ASSERT_TRUE(table.SetCell(2, row, OoValue("8")));
  }
  ASSERT_TRUE(table.StoreConstraints(list));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].GetCoefficient(1), 1.0);
  EXPECT_EQ(list[1].GetCoefficient(1), -1.0);
  EXPECT_EQ(list[2].GetCoefficient(0), 2.0);
  table.LoadFromConstraints(list);
  EXPECT_EQ(Cell(table, 1, 0), "+ A  + B  ");
  EXPECT_EQ(Cell(table, 1, 1), "+ A  - B  ");
  EXPECT_EQ(Cell(table, 1, 2), "+2 A  + B  ");
  EXPECT_EQ(Cell(table, 1, 3), "");

  DoubleConstraintList many;
  for (int i = 0; i < 120; ++i) many.push_back(Row({1.0, static_cast<double>(i + 1)}, kMissingValue, 10.0 + i));
  OoConstraintTable big(many, *factors.table, kConstraintTableRows, 2, 0, 0);
  EXPECT_EQ(big.GetExtent().rows, 120);
  DoubleConstraintList back;
  ASSERT_TRUE(big.StoreConstraints(back));
  ASSERT_EQ(back.size(), 120u);
  for (int i = 0; i < 120; ++i) {
    EXPECT_EQ(back[static_cast<std::size_t>(i)].GetCoefficient(1), i + 1.0) << i;
    EXPECT_EQ(back[static_cast<std::size_t>(i)].high, 10.0 + i) << i;
  }
}

// ---------------------------------------------------------------- the vertex tool

struct ToolRow {
  int factor;
  double vertex;
  const char* direction;  // as chosen in the list
  double point;
};

struct VertexCase {
  const char* name;
  std::vector<FactorRange> factors;
  std::vector<ToolRow> rows;
  int message;                       // 0: a constraint is made
  std::vector<double> coefficients;  // expected, by factor
  double low;
  double high;
  std::vector<double> vertex;  // violates the constraint
  std::vector<std::vector<double>> onPlane;
};

double Sum(const DoubleConstraint& c, const std::vector<double>& x) {
  double s = 0.0;
  for (std::size_t i = 0; i < x.size(); ++i) s += c.GetCoefficient(static_cast<std::ptrdiff_t>(i)) * x[i];
  return s;
}

// Planes worked by hand: the widths are C - V (">") or V - C ("<"), the bound
// the product of the widths less the offsets, then the smallest coefficient
// divides out. A: 0..100 "<" 40, B 0..50 ">" 10 from (100, 0): widths 60 and
// 10, -10 A + 60 B >= -400, so A - 6 B <= 40.
TEST(VertexTable, ConstraintsExcludeTheVertex) {
  const std::vector<FactorRange> ab{{kFactorNumeric, 0, 100}, {kFactorNumeric, 0, 50}};
  const std::vector<FactorRange> abc{{kFactorNumeric, 0, 10}, {kFactorNumeric, 0, 10}, {kFactorNumeric, 0, 10}};
  const std::vector<VertexCase> cases{
      {"corner (100, 0)",
       ab,
       {{0, 100, "A <", 40}, {1, 0, "B >", 10}},
       0,
       {1, -6},
       kMissingValue,
       40,
       {100, 0},
       {{40, 0}, {100, 10}}},
      // Widths 5 each: -25 each, bound 125 - 750 = -625, divided by 25.
      {"corner (10, 10, 10)",
       abc,
       {{0, 10, "A <", 5}, {1, 10, "B <", 5}, {2, 10, "C <", 5}},
       0,
       {1, 1, 1},
       kMissingValue,
       25,
       {10, 10, 10},
       {{5, 10, 10}, {10, 5, 10}, {10, 10, 5}}},
      // Widths 30 and 30: 30 A - 30 B >= 900 - 1500, so -A + B <= 20.
      {"corner (0, 50)",
       ab,
       {{0, 0, "A >", 30}, {1, 50, "B <", 20}},
       0,
       {-1, 1},
       kMissingValue,
       20,
       {0, 50},
       {{30, 50}, {0, 20}}},
      {"one factor involved", ab, {{0, 100, "A <", 40}}, kMsgNoNewConstraint, {}, 0, 0, {}, {}},
      {"nothing changed", ab, {}, kMsgNoNewConstraint, {}, 0, 0, {}, {}},
      {"away from the range",
       ab,
       {{0, 100, "A >", 40}, {1, 0, "B >", 10}},
       kMsgInconsistentConstraint,
       {},
       0,
       0,
       {},
       {}},
      // The categoric first factor has no row and keeps coefficient 0.
      {"categoric factor",
       {{kFactorCategoric, -1, 1}, {kFactorNumeric, 0, 100}, {kFactorNumeric, 0, 50}},
       {{1, 100, "B <", 40}, {2, 0, "C >", 10}},
       0,
       {0, 1, -6},
       kMissingValue,
       40,
       {0, 100, 0},
       {{0, 40, 0}, {0, 100, 10}}},
  };
  for (const VertexCase& c : cases) {
    Factors factors(c.factors);
    const int n = static_cast<int>(c.factors.size());
    OoVertexTable table(*factors.table, n, 0);
    ClearMessageQueue();
    for (const ToolRow& r : c.rows) {
      int row = -1;
      for (std::size_t i = 0; i < table.GetRows().size(); ++i)
        if (table.GetRows()[i] == r.factor) row = static_cast<int>(i);
      ASSERT_GE(row, 0) << c.name;
      ASSERT_TRUE(table.SetCell(kVertexColumn, row, OoValue(OoVertexTable::VertexLabel(r.vertex)))) << c.name;
      ASSERT_TRUE(table.SetCell(kVertexDirectionColumn, row, OoValue(r.direction))) << c.name;
      ASSERT_TRUE(table.SetCell(kVertexPointColumn, row, OoValue(r.point))) << c.name;
    }
    DoubleConstraintList list{Row({1, 1}, 0, 1)};
    const bool made = table.MakeVertexConstraint(list);
    if (c.message != 0) {
      EXPECT_FALSE(made) << c.name;
      EXPECT_EQ(list.size(), 1u) << c.name;
      const std::string text = TakeMessage();
      const std::string expected = c.message == kMsgNoNewConstraint
                                       ? "These settings do not create a new constraint."
                                       : "Inconsistent constraint: 'A  > 40'.\n\nDoes not exclude the selected vertex.";
      EXPECT_EQ(text, expected) << c.name;
      continue;
    }
    ASSERT_TRUE(made) << c.name << ": " << TakeMessage();
    ASSERT_EQ(list.size(), 2u) << c.name;
    const DoubleConstraint& result = list[1];
    for (std::size_t i = 0; i < c.coefficients.size(); ++i)
      EXPECT_EQ(result.GetCoefficient(static_cast<std::ptrdiff_t>(i)), c.coefficients[i]) << c.name << " " << i;
    EXPECT_EQ(result.low, c.low) << c.name;
    EXPECT_EQ(result.high, c.high) << c.name;
    const double limit = IsMissing(c.high) ? c.low : c.high;
    const double atVertex = Sum(result, c.vertex);
    EXPECT_TRUE(IsMissing(c.high) ? atVertex < c.low : atVertex > c.high) << c.name;
    for (const std::vector<double>& p : c.onPlane) EXPECT_NEAR(Sum(result, p), limit, 1e-9) << c.name;
  }
}

// The vertex at the low end turns the row round: the point at the low, ">".
TEST(VertexTable, ChoosingTheLowVertexTurnsTheRow) {
  Factors factors({{kFactorCategoric, -1, 1}, {kFactorNumeric, 0, 100}, {kFactorNumeric, 0, 50}});
  OoVertexTable table(*factors.table, 3, 0);
  ASSERT_EQ(table.GetRows(), (std::vector<int>{1, 2}));
  OoStringArray header;
  ASSERT_TRUE(table.GetRowHeader(0, header));
  EXPECT_EQ(header.at(0), " B:");
  EXPECT_EQ(Cell(table, kVertexColumn, 1), "50");
  EXPECT_EQ(Cell(table, kVertexDirectionColumn, 1), "C <");
  ASSERT_TRUE(table.SetCell(kVertexColumn, 1, OoValue("0")));
  EXPECT_EQ(table.GetPoint(2), 0.0);
  EXPECT_EQ(table.GetDirection(2), kVertexAbove);
  EXPECT_EQ(Cell(table, kVertexDirectionColumn, 1), "C >");
  // A point that is no number skips the factor.
  ASSERT_TRUE(table.SetCell(kVertexPointColumn, 1, OoValue("")));
  EXPECT_EQ(table.GetDirection(2), kVertexSkip);
  OoCellBlock block;
  ASSERT_TRUE(table.GetDependentCells(kVertexColumn, 1, block));
  EXPECT_EQ(block, (OoCellBlock{7, 4, 1, 2, 1}));
}

// ---------------------------------------------------------------- the sheet on the screen

class ConstraintSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_previous = SetConstraintEditor(RunConstraintSheet);
    m_frame = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(700, 560));
    m_frame->Show();
    PumpUntil([this] { return m_frame->IsShownOnScreen(); });
  }
  void TearDown() override {
    SetConstraintSheetStartHook(nullptr);
    SetConstraintToolStartHook(nullptr);
    SetConstraintEditor(m_previous);
    m_frame->Destroy();
    PumpUntil([] { return wxTopLevelWindows.IsEmpty(); });
  }

  // Opens the editor as the build does; the steps run once the sheet shows,
  // then the sheet is closed with the button they leave in closeWith.
  bool RunEditor(DoubleConstraintList& list, OoFactorTable& factors, int count, std::function<void()> steps) {
    SetConstraintSheetStartHook([this, steps](OoPropertySheet& sheet, OoConstraintPage& page) {
      m_sheet = &sheet;
      m_page = &page;
      wxTheApp->CallAfter([this, steps] {
        PumpUntil([this] { return m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsShownOnScreen(); });
        FinishQueuedWork();
        steps();
        if (m_sheet->GetBox() != nullptr) PressSheet(closeWith);
        if (m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsModal()) m_sheet->GetBox()->EndModal(wxID_CANCEL);
      });
    });
    return RunConstraintEditor(list, factors, count, 0, 0);
  }

  OoGridEdit& Grid() { return *m_page->GetGrid(); }
  void PressSheet(int id) {
    wxWindow* button = m_sheet->GetBox()->FindWindow(id);
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    FinishQueuedWork();
  }
  static void PressControl(OoDialog& dialog, int id) {
    OoWnd* control = dialog.FindControl(id);
    ASSERT_NE(control, nullptr) << id;
    wxWindow* button = control->GetPeer();
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
    FinishQueuedWork();
  }
  // A click on the cell, as a person picks it; true once the cursor is there.
  bool ClickCell(OoGridEdit& grid, int column, int row) {
    const OoRect rect = grid.layout->GetCellRect(column, row);
    MovePointer(m_input, grid.GetPeer()->ClientToScreen(wxPoint(rect.left + 5, rect.top + 5)));
    DispatchedEvents released(wxEVT_LEFT_UP);
    m_input.MouseClick();
    const bool there = PumpUntil([&grid, column, row, &released] {
      return released.count > 0 && grid.Controller().IsCursorShown() &&
             grid.Controller().GetCurrentCell() == OoGridCell{column, row};
    });
    FinishQueuedWork();
    return there;
  }
  // Types into the cell through the desktop's input; a click on the first
  // cell of the row below writes it.
  void TypeInto(OoGridEdit& grid, int column, int row, const std::string& text) {
    ASSERT_TRUE(ClickCell(grid, column, row)) << column << "," << row;
    ASSERT_EQ(grid.GetCellCursor().GetMode(), OoCellCursor::kEditText);
    auto* edit = static_cast<wxTextCtrl*>(grid.GetCellCursor().GetEditText()->GetPeer());
    grid.GetCellCursor().FocusEditor();
    ASSERT_TRUE(PumpUntil([edit] { return edit->HasFocus(); }, 2000));
    edit->SelectAll();
    m_input.Text(text.c_str());
    ASSERT_TRUE(PumpUntil([edit, text] { return edit->GetValue().utf8_string() == text; })) << text;
    ASSERT_TRUE(ClickCell(grid, 0, row + 1));
  }
  // Picks the entry of the cell's drop list as a person does: the list's
  // selection event, then a click on the row's first cell.
  void ChooseIn(OoGridEdit& grid, int column, int row, int index) {
    ASSERT_TRUE(ClickCell(grid, column, row)) << column << "," << row;
    ASSERT_EQ(grid.GetCellCursor().GetMode(), OoCellCursor::kDropList);
    auto* list = dynamic_cast<wxChoice*>(grid.GetCellCursor().GetDropList()->GetPeer());
    ASSERT_NE(list, nullptr);
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    list->GetEventHandler()->ProcessEvent(event);
    FinishQueuedWork();
    ASSERT_TRUE(ClickCell(grid, 0, row));
  }
  void Picture(wxWindow& window, const std::string& name) {
    PumpUntil([] { return false; }, 150);
    const std::string path = (m_folder.Path() / name).string();
    ASSERT_TRUE(SaveWindowPng(window, path));
    testsupport::KeepPicture(path);
  }

  ScratchFolder m_folder{"constraint-editor"};
  wxFrame* m_frame = nullptr;
  OoPropertySheet* m_sheet = nullptr;
  OoConstraintPage* m_page = nullptr;
  int closeWith = wxID_OK;
  wxUIActionSimulator m_input;
  ConstraintEditor m_previous;
};

// Two rows typed, the tool opened by its button: B's vertex set to its low
// and the points typed make A - 6 B <= 40, which OK appends as the third row.
TEST_F(ConstraintSheetTest, TypedRowsAndTheToolsConstraintAreStored) {
  testsupport::MessageBoxRecorder boxes;
  Factors factors({{kFactorNumeric, 0, 100}, {kFactorNumeric, 0, 50}, {kFactorNumeric, 0, 10}});
  DoubleConstraintList list;
  bool toolShown = false;
  SetConstraintToolStartHook([&](OoFrameDialog& frame, OoConstraintToolDialog& tool) {
    wxTheApp->CallAfter([&] {
      PumpUntil([&] { return frame.GetWindow() != nullptr && frame.GetWindow()->IsShownOnScreen(); });
      FinishQueuedWork();
      toolShown = true;
      OoVertexEdit& grid = *tool.GetGrid();
      ASSERT_EQ(grid.GetVertexChoices(1).Labels().size(), 2u);
      EXPECT_EQ(grid.GetVertexChoices(1).LabelAt(0), "0");
      EXPECT_EQ(grid.GetDirectionChoices(0).LabelAt(2), "A >");
      // B's vertex at its low: the point follows to 0 and the direction to ">".
      ChooseIn(grid, kVertexColumn, 1, 0);
      EXPECT_EQ(Cell(tool.GetVertexTable(), kVertexDirectionColumn, 1), "B >");
      TypeInto(grid, kVertexPointColumn, 1, "10");
      TypeInto(grid, kVertexPointColumn, 0, "40");
      // C is left out.
      ChooseIn(grid, kVertexDirectionColumn, 2, 0);
      EXPECT_EQ(Cell(tool.GetVertexTable(), kVertexDirectionColumn, 2), "skip");
      EXPECT_EQ(Cell(tool.GetVertexTable(), kVertexPointColumn, 0), "40");
      Picture(*frame.GetWindow(), "constraint-tool.png");
      OoWnd* ok = frame.GetButton(0);
      ASSERT_NE(ok, nullptr);
      wxCommandEvent click(wxEVT_BUTTON, ok->GetPeer()->GetId());
      click.SetEventObject(ok->GetPeer());
      ok->GetPeer()->GetEventHandler()->ProcessEvent(click);
      FinishQueuedWork();
      if (frame.GetWindow() != nullptr) frame.EndDialog(2);
    });
  });
  const bool accepted = RunEditor(list, *factors.table, 3, [&] {
    ASSERT_NE(m_page->GetGrid(), nullptr);
    EXPECT_TRUE(IsControlShown(m_page->FindControl(kConstraintToolButton)));
    TypeInto(Grid(), 0, 0, "0.05");
    TypeInto(Grid(), 1, 0, "1.4A-2.5B+C");
    TypeInto(Grid(), 2, 0, "0.8");
    TypeInto(Grid(), 1, 1, "A+B");
    TypeInto(Grid(), 2, 1, "120");
    EXPECT_TRUE(m_page->IsModified());
    PressControl(*m_page, kConstraintToolButton);
    EXPECT_TRUE(toolShown);
    const OoConstraintTable& rows = m_page->GetTable();
    EXPECT_EQ(Cell(rows, 1, 0), "+1.4 A  -2.5 B  + C  ");
    EXPECT_EQ(Cell(rows, 1, 1), "+ A  + B  ");
    EXPECT_EQ(Cell(rows, 2, 1), "120");
    EXPECT_EQ(Cell(rows, 0, 2), "");
    EXPECT_EQ(Cell(rows, 1, 2), "+ A  -6 B  ");
    EXPECT_EQ(Cell(rows, 2, 2), "40");
    EXPECT_EQ(Cell(rows, 1, 3), "");
    Picture(*m_sheet->GetBox(), "constraint-sheet.png");
  });
  EXPECT_TRUE(accepted);
  for (const std::string& text : boxes.Texts()) ADD_FAILURE() << text;
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].GetCoefficient(0), 1.4);
  EXPECT_EQ(list[0].GetCoefficient(1), -2.5);
  EXPECT_EQ(list[0].low, 0.05);
  EXPECT_EQ(list[1].high, 120.0);
  EXPECT_EQ(list[2].GetCoefficient(0), 1.0);
  EXPECT_EQ(list[2].GetCoefficient(1), -6.0);
  EXPECT_EQ(list[2].GetCoefficient(2), 0.0);
  EXPECT_EQ(list[2].high, 40.0);
  EXPECT_TRUE(IsMissing(list[2].low));
}

// Clear All asks first and can be undone; Cancel leaves the list alone.
TEST_F(ConstraintSheetTest, ClearAllAsksAndUndoBringsTheRowsBack) {
  testsupport::MessageBoxRecorder boxes;
  Factors factors({{kFactorNumeric, 0, 10}, {kFactorNumeric, 0, 10}});
  DoubleConstraintList list{Row({1, 1}, 2, 8), Row({1, -1}, kMissingValue, 3)};
  closeWith = wxID_CANCEL;
  const bool accepted = RunEditor(list, *factors.table, 2, [&] {
    const OoConstraintTable& rows = m_page->GetTable();
    EXPECT_EQ(Cell(rows, 1, 1), "+ A  - B  ");
    PressControl(*m_page, kClearConstraintsButton);
    EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgConfirmClearConstraints}));
    EXPECT_FALSE(rows.HasExpressions());
    EXPECT_EQ(Cell(rows, 0, 0), "");
    // Undo from the page's Edit command.
    wxCommandEvent undo(wxEVT_MENU, kEditUndo);
    m_page->GetWindow()->GetEventHandler()->ProcessEvent(undo);
    FinishQueuedWork();
    EXPECT_EQ(Cell(rows, 0, 0), "2");
    EXPECT_EQ(Cell(rows, 1, 1), "+ A  - B  ");
    EXPECT_EQ(Cell(rows, 2, 1), "3");
    TypeInto(Grid(), 2, 1, "5");
  });
  EXPECT_FALSE(accepted);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].high, 3.0);
}

// Escape in a cell's editor leaves only the cell: the typed row stays, the
// cell being typed gets its old text back, the sheet stays up and OK stores
// the row.
TEST_F(ConstraintSheetTest, EscapeInACellLeavesTheSheetUp) {
  testsupport::MessageBoxRecorder boxes;
  Factors factors({{kFactorNumeric, 0, 10}, {kFactorNumeric, 0, 10}});
  DoubleConstraintList list;
  bool stillUp = false;
  const bool accepted = RunEditor(list, *factors.table, 2, [&] {
    TypeInto(Grid(), 1, 0, "A+B");
    TypeInto(Grid(), 2, 0, "1");
    for (const char* typed : {"A-B", ""}) {
      ASSERT_TRUE(ClickCell(Grid(), 1, 1));
      auto* edit = static_cast<wxTextCtrl*>(Grid().GetCellCursor().GetEditText()->GetPeer());
      Grid().GetCellCursor().FocusEditor();
      ASSERT_TRUE(PumpUntil([edit] { return edit->HasFocus(); }, 2000));
      TypeText(typed);
      PressKey(WXK_ESCAPE);
      ASSERT_NE(m_sheet->GetBox(), nullptr) << typed;
      ASSERT_TRUE(m_sheet->GetBox()->IsShownOnScreen()) << typed;
      EXPECT_EQ(edit->GetValue().utf8_string(), "") << typed;
    }
    const OoConstraintTable& rows = m_page->GetTable();
    EXPECT_EQ(Cell(rows, 1, 0), "A+B");
    EXPECT_EQ(Cell(rows, 2, 0), "1");
    EXPECT_EQ(Cell(rows, 1, 1), "");
    stillUp = true;
  });
  EXPECT_TRUE(stillUp);
  EXPECT_TRUE(accepted);
  for (const std::string& text : boxes.Texts()) ADD_FAILURE() << text;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].GetCoefficient(0), 1.0);
  EXPECT_EQ(list[0].GetCoefficient(1), 1.0);
  EXPECT_EQ(list[0].high, 1.0);
}

// An empty table clears without a question; mixture components have no tool.
TEST_F(ConstraintSheetTest, EmptyTableClearsWithoutAQuestion) {
  testsupport::MessageBoxRecorder boxes;
  Factors factors({{kFactorMixture, 0, 1}, {kFactorMixture, 0, 1}, {kFactorMixture, 0, 1}});
  DoubleConstraintList list;
  SetConstraintSheetStartHook([this](OoPropertySheet& sheet, OoConstraintPage& page) {
    m_sheet = &sheet;
    m_page = &page;
    wxTheApp->CallAfter([this] {
      PumpUntil([this] { return m_sheet->GetBox() != nullptr && m_sheet->GetBox()->IsShownOnScreen(); });
      EXPECT_FALSE(IsControlShown(m_page->FindControl(kConstraintToolButton)));
      EXPECT_EQ(m_page->helpId, kMixtureConstraintHelpId);
      PressControl(*m_page, kClearConstraintsButton);
      PressSheet(wxID_OK);
    });
  });
  EXPECT_TRUE(RunConstraintEditor(list, *factors.table, 3, 0, 3));
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_TRUE(list.empty());
}

}  // namespace

// A constraint typed cell by cell with Enter, each cell clicked first, by
// real keys: Enter stores the cell and moves down, the sheet stays up (Enter
// is not its OK), and OK stores the row as typed.
TEST_F(ConstraintSheetTest, EnterInACellStoresItAndLeavesTheSheetUp) {
  testsupport::MessageBoxRecorder boxes;
  Factors factors({{kFactorNumeric, 0, 10}, {kFactorNumeric, 0, 10}});
  DoubleConstraintList list;
  bool stillUp = false;
  const bool accepted = RunEditor(list, *factors.table, 2, [&] {
    for (const auto& [column, typed] : std::vector<std::pair<int, std::string>>{{1, "A+B"}, {2, "1"}}) {
      ASSERT_TRUE(ClickCell(Grid(), column, 0)) << typed;
      auto* edit = static_cast<wxTextCtrl*>(Grid().GetCellCursor().GetEditText()->GetPeer());
      ASSERT_TRUE(PumpUntil([edit] { return edit->HasFocus(); }, 2000));
      TypeText(typed);
      PressKey(WXK_RETURN);
      FinishQueuedWork();
      ASSERT_NE(m_sheet->GetBox(), nullptr) << typed;
      ASSERT_TRUE(m_sheet->GetBox()->IsShownOnScreen()) << typed;
      EXPECT_EQ(Grid().Controller().GetCurrentCell(), (OoGridCell{column, 1})) << typed;
    }
    const OoConstraintTable& rows = m_page->GetTable();
    EXPECT_EQ(Cell(rows, 1, 0), "A+B");
    EXPECT_EQ(Cell(rows, 2, 0), "1");
    stillUp = true;
  });
  EXPECT_TRUE(stillUp);
  EXPECT_TRUE(accepted);
  for (const std::string& text : boxes.Texts()) ADD_FAILURE() << text;
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].GetCoefficient(0), 1.0);
  EXPECT_EQ(list[0].GetCoefficient(1), 1.0);
  EXPECT_EQ(list[0].high, 1.0);
}

// In the constraint tool's vertex grid, a point typed with Enter after a
// click on its cell: the grid stores it and moves down, and the tool stays
// up (Enter is not its OK).
TEST_F(ConstraintSheetTest, EnterInTheVertexGridStoresThePointAndLeavesTheToolUp) {
  testsupport::MessageBoxRecorder boxes;
  Factors factors({{kFactorNumeric, 0, 100}, {kFactorNumeric, 0, 50}, {kFactorNumeric, 0, 10}});
  DoubleConstraintList list;
  bool toolUp = false;
  std::string point;
  SetConstraintToolStartHook([&](OoFrameDialog& frame, OoConstraintToolDialog& tool) {
    wxTheApp->CallAfter([&] {
      PumpUntil([&] { return frame.GetWindow() != nullptr && frame.GetWindow()->IsShownOnScreen(); });
      FinishQueuedWork();
      OoVertexEdit& grid = *tool.GetGrid();
      ASSERT_TRUE(ClickCell(grid, kVertexPointColumn, 1));
      auto* edit = static_cast<wxTextCtrl*>(grid.GetCellCursor().GetEditText()->GetPeer());
      ASSERT_TRUE(PumpUntil([edit] { return edit->HasFocus(); }, 2000));
      TypeText("10");
      PressKey(WXK_RETURN);
      FinishQueuedWork();
      toolUp = frame.GetWindow() != nullptr && frame.GetWindow()->IsShownOnScreen();
      point = Cell(tool.GetVertexTable(), kVertexPointColumn, 1);
      EXPECT_EQ(grid.Controller().GetCurrentCell(), (OoGridCell{kVertexPointColumn, 2}));
      if (frame.GetWindow() != nullptr) frame.EndDialog(2);
    });
  });
  closeWith = wxID_CANCEL;
  RunEditor(list, *factors.table, 3, [&] { PressControl(*m_page, kConstraintToolButton); });
  EXPECT_TRUE(toolUp);
  EXPECT_EQ(point, "10");
  for (const std::string& text : boxes.Texts()) ADD_FAILURE() << text;
}
