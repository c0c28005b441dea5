// The exportable grid printout: the notes' line height and lines a page, word
// wrap with the label's indent, whole notes per page and their titles, the
// selection, the heading printers, a run sheet's notes and the pages of a
// PDF file.
#include "ui/toolkit/grid/OoExportablePrint.h"

#include "design/object/OoDesign.h"
#include "design/tables/OoDesignTable.h"
#include "drawing/dc/OoDC.h"
#include "drawing/tests/RecordingBackEnd.h"
#include "testsupport/DesignBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using drawingtest::RecordingBackEnd;

// A value table whose last column is headed "Note" over "Comments", with
// one note per row and row headings of two lines.
class NotesTable : public OoValueTable {
 public:
  NotesTable(int columns, std::vector<std::string> notes)
      : OoValueTable(columns, static_cast<int>(notes.size())), m_notes(std::move(notes)) {
    for (int c = 0; c + 1 < columns; ++c) SetHeaderLines(c, "Col " + std::to_string(c + 1) + "\nunit");
    SetHeaderLines(columns - 1, "Note\nComments");
  }
  OoStringArray GetRowNotes() const override {
    OoStringArray notes;
    for (const std::string& note : m_notes) notes.push_back(note);
    return notes;
  }
  bool GetRowHeader(std::int32_t row, OoStringArray& lines) const override {
    lines = {"R" + std::to_string(row + 1), "second"};
    return true;
  }

 private:
  std::vector<std::string> m_notes;
};

OoGridLayout Layout(int columns, int rows, int width, int height) {
  OoGridLayout layout;
  const OoRect bounds{0, 0, 800, 600};
  layout.ResetLayout(OoSize{columns, rows}, OoSize{width, height}, OoSize{20, 20}, bounds);
  layout.SetLayout(bounds, bounds, 0, 0, true, 0);
  return layout;
}

// A drawing context that logs what is drawn, text 10 units a byte.
struct LoggedDC {
  LoggedDC() {
    auto imp = std::make_unique<RecordingBackEnd>(log, deletions);
    imp->charWidth = 10;
    imp->charHeight = 10;
    dc.SetBackEnd(std::move(imp));
  }
  std::vector<std::string> TextOuts() const {
    std::vector<std::string> out;
    for (const std::string& call : log)
      if (call.rfind("TextOut ", 0) == 0) out.push_back(call.substr(8));
    return out;
  }
  std::vector<std::string> Calls(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& call : log)
      if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
  }
  std::vector<std::string> log;
  int deletions = 0;
  OoDC dc;
};

struct Printout {
  Printout(std::shared_ptr<OoTable> table, int columns, int rows, int rowHeaderWidth = 0, int columnHeaderHeight = 0,
           bool gridLines = true)
      : table(table),
        printout(nullptr, Layout(columns, rows, 100, 20), rowHeaderWidth, columnHeaderHeight, table,
                 OoFontSpec("Arial", 10, false), gridLines) {}
  // The driver's first steps on a page rectangle.
  int Prepare(OoDC& dc, const OoRect& rect) {
    printout.Paginate(dc, rect);
    printout.pageCount = printout.GetPageCount(rect);
    return printout.pageCount + printout.extraPageCount;
  }
  std::shared_ptr<OoTable> table;
  OoExportablePrint printout;
};

using Part = OoExportablePrint::NotePart;
using Page = OoExportablePrint::NotesPage;

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The page count pdfinfo reads from a PDF file; -1 when it reads none.
int PdfPageCount(const std::string& path) {
  std::string info;
  if (FILE* pipe = ::popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) info += buffer;
    ::pclose(pipe);
  }
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

}  // namespace

TEST(ExportablePrintTest, LineHeightAndLinesPerPage) {
  struct Case {
    int pageHeight;
    int lineHeight;
    int lines;
  };
  // ((h / 45) x 2) / 3 and h / e - 3, integer division at each step:
  // 4500: 100 x 2 / 3 = 66, 4500 / 66 = 68 - 3 = 65; 720: 16 x 2 / 3 = 10,
  // 72 - 3 = 69; 90: 2 x 2 / 3 = 1, 90 - 3 = 87; 67: 1 x 2 / 3 = 0.
  for (const Case& c : {Case{4500, 66, 65}, Case{720, 10, 69}, Case{90, 1, 87}, Case{67, 0, 0}}) {
    EXPECT_EQ(OoExportablePrint::NoteLineHeight(c.pageHeight), c.lineHeight) << c.pageHeight;
    EXPECT_EQ(OoExportablePrint::NoteLinesPerPage(c.pageHeight), c.lines) << c.pageHeight;
  }
}

TEST(ExportablePrintTest, ThreeRunNotesOnOnePageInRunOrder) {
  auto table = std::make_shared<NotesTable>(
      3, std::vector<std::string>{"Run 1: first", "", "Run 3: aaaa bbbb cccc dddd eeee", "Run 4: last"});
  Printout p(table, 3, 4);
  LoggedDC logged;
  const OoRect page{0, 0, 200, 4500};
  // Two grid pages (columns 0 and 1 fill the 200 units, then from the
  // scroll limit 1: 1 and 2) and one notes page after them.
  const int total = p.Prepare(logged.dc, page);
  EXPECT_EQ(p.printout.pageCount, 2);
  EXPECT_EQ(p.printout.extraPageCount, 1);
  EXPECT_EQ(total, 3);
  // Widths 10 a byte, page width 200. The label "Run 3:" is 60 wide; the
  // indent is 5 blanks (with one more: 60). "Run" 30, " 3:" 30, " aaaa" 50,
  // " bbbb" 50 leave 40, less than "cccc" 40 + two blanks 20: a new line of
  // the indent with 200 - 60 = 140 left; " cccc" and " dddd" leave 40, and
  // "eeee" starts the third line.
  ASSERT_EQ(p.printout.pageTexts.size(), 3u);
  EXPECT_EQ(p.printout.pageTexts[0], (OoStringArray{"Run 1: first"}));
  EXPECT_EQ(p.printout.pageTexts[1],
            (OoStringArray{"Run 3: aaaa bbbb", Blanks(5) + " cccc dddd", Blanks(5) + " eeee"}));
  EXPECT_EQ(p.printout.pageTexts[2], (OoStringArray{"Run 4: last"}));
  EXPECT_EQ(p.printout.GetNoteLineCount(), 5);
  EXPECT_EQ(p.printout.GetNotesHeight(), 5 * 66);
  EXPECT_EQ(p.printout.GetNotesPages(), (std::vector<Page>{{Part{0, 0, 1}, Part{1, 0, 3}, Part{2, 0, 1}}}));

  logged.log.clear();
  p.printout.footerText = "page 2 of 2";
  p.printout.PrintPage(logged.dc, p.printout.pageCount + 1, page, false);
  // The title one line down, the notes two lines under it, one line each;
  // then the footer.
  const std::vector<std::string> texts = logged.TextOuts();
  EXPECT_EQ(texts, (std::vector<std::string>{"Design Notes: (0,66)", "Run 1: first (0,198)", "Run 3: aaaa bbbb (0,264)",
                                             Blanks(5) + " cccc dddd (0,330)", Blanks(5) + " eeee (0,396)",
                                             "Run 4: last (0,462)"}));
  EXPECT_EQ(logged.Calls("DrawText page 2 of 2").size(), 1u);
}

TEST(ExportablePrintTest, NoNotesWithoutCommentsColumnOrNoteTexts) {
  struct Case {
    const char* name;
    std::shared_ptr<OoTable> table;
  };
  // A table whose last heading's second line is not "Comments".
  auto renamed = std::make_shared<NotesTable>(3, std::vector<std::string>{"Run 1: a", "Run 2: b"});
  renamed->SetHeaderLines(2, "Note\ncomments");
  // Only empty notes.
  auto empty = std::make_shared<NotesTable>(3, std::vector<std::string>{"", ""});
  // A plain table with a comments column: no row notes by default.
  auto plain = std::make_shared<OoValueTable>(2, 2);
  plain->SetHeaderLines(1, "Note\nComments");
  for (const Case& c : {Case{"renamed", renamed}, Case{"empty", empty}, Case{"plain", plain}}) {
    Printout p(c.table, 3, 2);
    LoggedDC logged;
    const int total = p.Prepare(logged.dc, OoRect{0, 0, 200, 4500});
    EXPECT_TRUE(p.printout.pageTexts.empty()) << c.name;
    EXPECT_EQ(p.printout.extraPageCount, 0) << c.name;
    EXPECT_EQ(total, p.printout.pageCount) << c.name;
    EXPECT_EQ(p.printout.GetNotesHeight(), 0) << c.name;
  }
}

TEST(ExportablePrintTest, SelectionOnlyPrintsTheSelectedRowsNotes) {
  auto table = std::make_shared<NotesTable>(
      3, std::vector<std::string>{"Run 1: a", "Run 2: b", "Run 3: c", "Run 4: d", "Run 5: e"});
  Printout p(table, 3, 5);
  EXPECT_FALSE(p.printout.HasSelection());
  table->SetRange(OoRect{0, 1, 3, 3});
  EXPECT_TRUE(p.printout.HasSelection());
  p.printout.SetSelectionOnly(1);
  LoggedDC logged;
  p.printout.Paginate(logged.dc, OoRect{0, 0, 200, 4500});
  EXPECT_EQ(p.printout.pageTexts, (std::vector<OoStringArray>{{"Run 2: b"}, {"Run 3: c"}}));
  // A selection beside the comments column has no notes.
  table->SetRange(OoRect{0, 0, 2, 5});
  p.printout.Paginate(logged.dc, OoRect{0, 0, 200, 4500});
  EXPECT_TRUE(p.printout.pageTexts.empty());
  // The selection is clamped to the table.
  table->SetRange(OoRect{-2, 3, 9, 9});
  EXPECT_EQ(p.printout.GetSelection()->cells, (OoRect{0, 3, 3, 5}));
  p.printout.SetSelectionOnly(0);
  EXPECT_EQ(p.printout.selectionOnly, 0);
}

TEST(ExportablePrintTest, ManyNotesGoOnNumberedPagesEachWhole) {
  // 200 one-line notes, 65 a page: 65, 65, 65 and 5.
  std::vector<std::string> notes;
  for (int i = 1; i <= 200; ++i) notes.push_back("Run " + std::to_string(i) + ": ok");
  auto table = std::make_shared<NotesTable>(2, notes);
  Printout p(table, 2, 200);
  LoggedDC logged;
  const OoRect page{0, 0, 200, 4500};
  p.Prepare(logged.dc, page);
  ASSERT_EQ(p.printout.extraPageCount, 4);
  const std::vector<std::size_t> expected{65, 65, 65, 5};
  for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(p.printout.GetNotesPages()[k].size(), expected[k]) << k;
  EXPECT_EQ(p.printout.GetNotesPages()[3].front(), (Part{195, 0, 1}));
  for (int k = 1; k <= 4; ++k) {
    logged.log.clear();
    p.printout.PrintPage(logged.dc, p.printout.pageCount + k, page, false);
    const std::vector<std::string> texts = logged.TextOuts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Design Notes Page " + std::to_string(k) + ": (0,66)");
  }

  // A note of three lines that no longer fits after 64 one-line notes starts
  // the next page whole.
  std::vector<std::string> mixed(64, "Run 1: ok");
  mixed.push_back("Run 65: aaaaaaaaaaaaaa bbbbbbbbbbbbbb");
  auto split = std::make_shared<NotesTable>(2, mixed);
  Printout q(split, 2, 65);
  q.Prepare(logged.dc, page);
  ASSERT_EQ(q.printout.pageTexts.back().size(), 3u);
  ASSERT_EQ(q.printout.GetNotesPages().size(), 2u);
  EXPECT_EQ(q.printout.GetNotesPages()[0].size(), 64u);
  EXPECT_EQ(q.printout.GetNotesPages()[1], (Page{Part{64, 0, 3}}));
}

TEST(ExportablePrintTest, EndlessNotesEnd) {
  // "Run 1:" then 99 words of 14 bytes, 140 wide: on a 200-wide page each
  // one needs a line of its own (the indent's line leaves 140, less than
  // 140 + 20): 100 lines. 65 fit a page; the rest go on the next.
  std::string longNote = "Run 1:";
  for (int i = 0; i < 99; ++i) longNote += " wwwwwwwwwwwwww";
  // A word of 500 bytes stands alone on its line.
  const std::string word(500, 'x');
  auto table =
      std::make_shared<NotesTable>(2, std::vector<std::string>{"Run 1: short", longNote, "Run 3: " + word + " y"});
  Printout p(table, 2, 3);
  LoggedDC logged;
  p.Prepare(logged.dc, OoRect{0, 0, 200, 4500});
  ASSERT_EQ(p.printout.pageTexts.size(), 3u);
  EXPECT_EQ(p.printout.pageTexts[1].size(), 100u);
  EXPECT_EQ(p.printout.pageTexts[1][1], Blanks(5) + " wwwwwwwwwwwwww");
  EXPECT_EQ(p.printout.pageTexts[2], (OoStringArray{"Run 3:", Blanks(5) + " " + word, Blanks(5) + " y"}));
  // The long note starts a new page after the short one and goes on over
  // the next: 65 + 35 lines, then the last note.
  EXPECT_EQ(p.printout.GetNotesPages(),
            (std::vector<Page>{{Part{0, 0, 1}}, {Part{1, 0, 65}}, {Part{1, 65, 35}, Part{2, 0, 3}}}));
  EXPECT_EQ(p.printout.extraPageCount, 3);
}

TEST(ExportablePrintTest, ALowPagePrintsNoNotes) {
  auto table = std::make_shared<NotesTable>(2, std::vector<std::string>{"Run 1: a"});
  Printout p(table, 2, 1);
  LoggedDC logged;
  // Height 67: line height 0, no notes at all.
  p.Prepare(logged.dc, OoRect{0, 0, 200, 67});
  EXPECT_EQ(p.printout.extraPageCount, 0);
  // Paginated on a tall page, printed into one too low for a line: only the
  // footer.
  p.Prepare(logged.dc, OoRect{0, 0, 200, 4500});
  ASSERT_EQ(p.printout.extraPageCount, 1);
  logged.log.clear();
  p.printout.PrintPage(logged.dc, p.printout.pageCount + 1, OoRect{0, 0, 200, 67}, false);
  EXPECT_TRUE(logged.TextOuts().empty());
}

TEST(ExportablePrintTest, HeadingPrintersDrawLinesAndFirstRowLine) {
  struct Case {
    bool gridLines;
    std::size_t lines;
  };
  for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
    auto table = std::make_shared<NotesTable>(2, std::vector<std::string>{"", ""});
    // Row headings 30 wide, column headings 20 high: the cells start at
    // (30, 20); columns of 100, rows of 20.
    Printout p(table, 2, 2, 30, 20, c.gridLines);
    LoggedDC logged;
    const OoRect page{0, 0, 400, 4500};
    p.Prepare(logged.dc, page);
    // A grid page lays the page's layout out; the printers draw through it.
    p.printout.PrintPage(logged.dc, 1, page, false);
    logged.log.clear();
    p.printout.PrintColumnHeadings(logged.dc, OoRect{0, 0, 2, 2});
    p.printout.PrintRowHeadings(logged.dc, OoRect{0, 0, 2, 2});
    // Column headings joined by line feeds over each column; only the first
    // line of a row heading.
    EXPECT_EQ(logged.Calls("DrawText"),
              (std::vector<std::string>{"DrawText Col 1\nunit (30,0) 0", "DrawText Note\nComments (130,0) 0",
                                        "DrawText R1 (0,20) 0", "DrawText R2 (0,40) 0"}));
    const std::vector<std::string> moves = logged.Calls("MoveTo");
    if (c.gridLines) {
      // The corner box, then per column the right edge and bottom; per row
      // the right edge and bottom.
      EXPECT_EQ(moves, (std::vector<std::string>{"MoveTo (0,0)", "MoveTo (129,0)", "MoveTo (229,0)", "MoveTo (29,20)",
                                                 "MoveTo (29,40)"}));
      EXPECT_NE(std::find(logged.log.begin(), logged.log.end(), "LineTo (29,19)"), logged.log.end());
      EXPECT_NE(std::find(logged.log.begin(), logged.log.end(), "LineTo (-1,39)"), logged.log.end());
    } else {
      EXPECT_TRUE(moves.empty());
    }
    // A whole grid page: with grid lines off no outline either.
    logged.log.clear();
    p.printout.PrintPage(logged.dc, 1, page, false);
    const std::vector<std::string> lineTos = logged.Calls("LineTo");
    if (c.gridLines) {
      EXPECT_FALSE(lineTos.empty());
    } else {
      EXPECT_TRUE(lineTos.empty());
    }
  }
}

TEST(ExportablePrintTest, RunSheetNotesFromItsCommentsColumn) {
  OoDesign design;
  testsupport::DesignBuilder(design).Rows({{-1.0}, {1.0}, {-1.0}, {1.0}}).Responses(1).Blocks(1).Build();
  const int runOrders[] = {1, 3, 2, 0};
  for (int i = 0; i < 4; ++i) design.GetRuns()[static_cast<std::size_t>(i)].runOrder = runOrders[i];
  design.GetRuns()[1].comment = "second run";
  design.GetRuns()[3].comment = "fourth";
  auto sheet = std::make_shared<OoDesignTable>();
  sheet->AssignFromDesign(design);
  sheet->SetColumnSelection({kColumnRunOrder, kColumnComments}, true);
  const OoTableExtent extent = sheet->GetExtent();
  Printout p(sheet, extent.columns, extent.rows);
  LoggedDC logged;
  p.Prepare(logged.dc, OoRect{0, 0, 400, 4500});
  // The sheet shows the runs in run order, numbered from 1.
  EXPECT_EQ(p.printout.pageTexts, (std::vector<OoStringArray>{{"Run 1: fourth"}, {"Run 4: second run"}}));
  EXPECT_EQ(p.printout.extraPageCount, 1);
  // Without the comments column the sheet has no notes.
  sheet->SetColumnSelection({kColumnRunOrder}, false);
  const OoTableExtent fewer = sheet->GetExtent();
  Printout q(sheet, fewer.columns, fewer.rows);
  q.Prepare(logged.dc, OoRect{0, 0, 400, 4500});
  EXPECT_EQ(q.printout.extraPageCount, 0);
}

TEST(ExportablePrintTest, PdfOfATwoPageGridWithNotesHasThreePages) {
  // Letter inside 36-point margins: 540 x 720; row headings 40 wide leave
  // 500 for the cells. Eight columns of 100: from 0 (0..4 fill the 500),
  // then from the scroll limit 3 (3..7): two grid pages. Line height
  // 16 x 2 / 3 = 10, 69 lines a page: the notes, one of them a word of 500
  // letters, fill one page more.
  auto table =
      std::make_shared<NotesTable>(8, std::vector<std::string>{"Run 1: " + std::string(500, 'x'), "", "Run 3: z"});
  for (int c = 0; c < 8; ++c)
    for (int r = 0; r < 3; ++r) table->SetCell(c, r, OoValue(std::to_string(c * 10 + r)));
  Printout p(table, 8, 3, 40, 30);
  const auto path = std::filesystem::temp_directory_path() / "vq10_exportable_printout.pdf";
  std::string error;
  ASSERT_TRUE(PrintToPdfFile(p.printout, path.string(), OoSize{612, 792}, &error)) << error;
  EXPECT_EQ(p.printout.pageCount, 2);
  EXPECT_EQ(p.printout.extraPageCount, 1);
  EXPECT_EQ(PdfPageCount(path.string()), 3);
  if (std::getenv("VQ10_KEEP_SCREENSHOTS") == nullptr) std::filesystem::remove(path);
}
