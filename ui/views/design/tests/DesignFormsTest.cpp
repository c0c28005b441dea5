// The design in its other forms: the worksheet of the "Run Sheet" mode, the
// run sheet's file commands (design table and PWB text out, a design table
// in), the column information window with its standard-deviation menu, and
// the design-status view. Designs are made small and by hand, so that every
// expected text can be read off the design.
#include "design/object/OoDesignPointInfo.h"
#include "design/tables/OoDesignTable.h"
#include "document/files/DesignFiles.h"
#include "document/binary/OoDiskStream.h"
#include "document/study/OoDocument.h"
#include "document/files/OoFileName.h"
#include "factors/factor/OoFactor.h"
#include "factors/response/OoResponse.h"
#include "foundation/text/LocalePunctuation.h"
#include "foundation/text/MessageIds.h"
#include "foundation/values/MissingValues.h"
#include "foundation/values/OoColor.h"
#include "foundation/io/OoStream.h"
#include "preferences/groups/OoColorPrefs.h"
#include "preferences/groups/OoFontPrefs.h"
#include "reports/design/OoDesignInfoTable.h"
#include "reports/streams/OoDelimitedStream.h"
#include "testsupport/DesignBuilder.h"
#include "testsupport/MemoryOutput.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/TempConfigFolder.h"
#include "testsupport/KeptPictures.h"
#include "ui/toolkit/menus/OoMenu.h"
#include "ui/toolkit/menus/OoPopupMenu.h"
#include "ui/toolkit/windows/OoPrintableWindow.h"
#include "ui/toolkit/desktop/WindowDrawingHooks.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/toolkit/tests/ToolkitTestSupport.h"
#include "ui/toolkit/wx/WxPaint.h"
#include "ui/views/design/DesignViews.h"
#include "ui/views/design/runsheet/OoDesignInfoWindow.h"
#include "ui/views/design/runsheet/OoDesignLayout.h"
#include "ui/views/design/OoDesignStatusView.h"
#include "ui/views/design/runsheet/OoReportTable.h"
#include "ui/views/design/runsheet/OoRunSheetSettings.h"
#include "ui/views/design/runsheet/OoWorksheetReport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::SplitReportLines;

// Two numeric factors A "Temp" (C) and B "Time" (min), one response "Yield"
// (%) and one block, one run per row; run r has run order r.
void MakeDesign(OoDesign& design, const std::vector<std::vector<double>>& rows) {
  testsupport::DesignBuilder(design).Numeric(2).Responses(1).Blocks(1).Rows(rows).Build();
  design.GetFactor(0)->name = "Temp";
  design.GetFactor(0)->units = "C";
  design.GetFactor(1)->name = "Time";
  design.GetFactor(1)->units = "min";
  design.GetResponse(0)->name = "Yield";
  design.GetResponse(0)->units = "%";
}

// A stream that keeps every written text with the background it was written on.
class BackgroundStream : public OoExportStream {
 public:
  struct Cell {
    std::string text;
    OoColor back;
  };
  bool SupportsRichText() const override { return true; }
  void SetBackColor(const OoColor& color) override {
    OoExportStream::SetBackColor(color);
    m_back = color;
  }
  void WriteText(const std::string& text, int, int) override { cells.push_back({text, m_back}); }
  void WriteEmptyCell(bool) override { cells.push_back({std::string(), m_back}); }
  std::vector<Cell> cells;

 private:
  OoColor m_back;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Views go through DeleteView, as the view cache deletes them.
struct ViewDeleter {
  void operator()(OoView* view) const { OoView::DeleteView(view); }
};
using ViewPtr = std::unique_ptr<OoView, ViewDeleter>;

// Keeps a picture when VQ10_KEEP_PICTURES names a folder, to look at it.
using testsupport::KeepPicture;

class DesignFormsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallWindowDrawingHooks();
    m_frame = new wxFrame(nullptr, wxID_ANY, "design forms", wxPoint(0, 0), wxDefaultSize);
    m_frame->SetClientSize(700, 400);
    m_frame->Show();
  }
  void TearDown() override {
    if (m_frame != nullptr) m_frame->Destroy();
    wxYield();
    RemoveWindowDrawingHooks();
  }

  // The document takes the design; the table is set up from it with the lead kinds.
  void UseDesign(const OoDesign& design, const std::set<OoDesignColumnKind>& lead) {
    document.GetDesign().Assign(design);
    table = std::make_shared<OoDesignTable>();
    ASSERT_TRUE(document.SetUpDesignTable(*table));
    table->SetColumnSelection(lead, true);
  }
  OoDesignLayout* MakeLayout() {
    auto* grid = new OoDesignLayout(m_frame, document, table, nullptr, settings, false);
    grid->CreateWnd(nullptr);
    grid->SetBounds(OoRect{0, 0, 680, 380}, true);
    return grid;
  }
  std::vector<std::string> TabLines(OoDesignLayout& grid, int command) {
    testsupport::MemoryOutput out(OoStream::kSeparatorTab);
    {
      OoDelimitedStream stream(&out.memory);
      grid.OnCommand(command, &stream);
    }
    return SplitReportLines(out.Text());
  }
  double Cell(int column, int row) const {
    OoValue value;
    table->GetCell(column, row, value);
    return value.ToDouble();
  }
  // Imports the text through a disk stream with the separator, as the main view hands it over.
  void Import(OoDesignLayout& grid, const std::string& text, int separator) {
    const fs::path path = m_folder.Path() / "import.txt";
    WriteText(path, text);
    OoDiskStream stream{OoFileName(path.string())};
    stream.SetSeparator(separator);
    grid.OnFileCommand(kCommandImportDesign, &stream);
  }

  OoDocument document;
  std::shared_ptr<OoDesignTable> table;
  OoRunSheetSettings settings;
  wxFrame* m_frame = nullptr;
  ScratchFolder m_folder{"design-forms"};
};

// ---------------------------------------------------------------- the worksheet

// Runs of run order 0 and 1: one band. Its rows, read off the layout: the
// headings over each run's value column, the block and an empty units cell
// per run, a factor's name then value and units per run, an empty row, a
// response's name then an empty box and units per run, two empty rows.
TEST_F(DesignFormsTest, WorksheetBandOfTwoRuns) {
  OoDesign design;
  MakeDesign(design, {{-1, 1}, {1, -1}});
  UseDesign(design, {kColumnStdOrder, kColumnRunOrder});
  OoWorksheetReport report(table);
  EXPECT_EQ(report.GetRunsPerBand(), 3);
  const std::vector<std::string> expected = {"\tRun #1\t\tRun #2",
                                             "Block\tBlock 1\t\tBlock 1",
                                             "Temp\t-1\tC\t1\tC",
                                             "Time\t1\tmin\t-1\tmin",
                                             "",
                                             "Yield\t\t%\t\t%",
                                             "",
                                             ""};
  EXPECT_EQ(SplitReportLines(testsupport::WriteTabText(report)), expected);

  // A run without a run order keeps it missing: nothing after the "#".
  table->GetDesign().GetRun(table->GetDesignRow(1)).runOrder = kUnsetRunNumber;
  EXPECT_EQ(SplitReportLines(testsupport::WriteTabText(report)).front(), "\tRun #1\t\tRun #");
}

// A factor row names its factor: a factor whose name is blank (as the
// quick-start file's are) goes by its letter, as the run sheet's header and
// the factor edit call it; a named one by its name.
TEST_F(DesignFormsTest, WorksheetNamesAFactorWithABlankNameByItsLetter) {
  const struct {
    const char* name;
    const char* row;
  } cases[] = {{"", "B\t1\tmin"}, {"   ", "B\t1\tmin"}, {"Time", "Time\t1\tmin"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("name \"") + c.name + "\"");
    OoDesign design;
    MakeDesign(design, {{-1, 1}});
    design.GetFactor(1)->name = c.name;
    UseDesign(design, {kColumnRunOrder});
    OoWorksheetReport report(table);
    const std::vector<std::string> lines = SplitReportLines(testsupport::WriteTabText(report));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Temp\t-1\tC");
    EXPECT_EQ(lines[3], c.row);
  }
}

// Seven runs: ceil(7 / 3) = 3 bands of 3, 3 and 1 runs, each 1 + 1 + 2 + 1 + 1 + 2 = 8 rows.
TEST_F(DesignFormsTest, WorksheetOfSevenRunsHasThreeBands) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, 0}, {0, 0}, {0, 0}});
  UseDesign(design, {kColumnStdOrder, kColumnRunOrder});
  OoWorksheetReport report(table);
  const std::vector<std::string> lines = SplitReportLines(testsupport::WriteTabText(report));
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(lines[0], "\tRun #1\t\tRun #2\t\tRun #3");
  EXPECT_EQ(lines[8], "\tRun #4\t\tRun #5\t\tRun #6");
  EXPECT_EQ(lines[16], "\tRun #7");
  EXPECT_EQ(lines[18], "Temp\t0\tC");
  EXPECT_EQ(report.RemeasureExtent().rows, 24);
}

// The stream is named "Design Entry" as an XML name, and no cell carries a data item.
TEST_F(DesignFormsTest, WorksheetDocumentIsDesignEntry) {
  OoDesign design;
  MakeDesign(design, {{-1, 1}});
  UseDesign(design, {kColumnRunOrder});
  OoWorksheetReport report(table);
  const std::string xml = testsupport::WriteXmlText(report);
  EXPECT_NE(xml.find("<designEntry"), std::string::npos) << xml;
  for (int row = 0; row < report.GetExtent().rows; ++row)
    for (int column = 0; column < report.GetExtent().columns; ++column) EXPECT_EQ(report.HitTest(column, row), -1);
}

// An ignored factor's value cells lie on colour preference 41, its name and
// units cells do not; the background goes back to the button highlight.
TEST_F(DesignFormsTest, WorksheetShadesTheValuesOfAnIgnoredFactor) {
  OoDesign design;
  MakeDesign(design, {{-1, 1}, {1, -1}});
  design.GetFactor(0)->ignored = true;
  UseDesign(design, {kColumnRunOrder});
  OoWorksheetReport report(table);
  BackgroundStream stream;
  report.Write(stream, OoRect{0, 0, 2147483647, 2147483647});
  const OoColor ignored = GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell);
  const OoColor plain = SystemColor(kSysColorButtonHighlight);
  ASSERT_NE(ignored, plain);
  std::size_t name = 0;
  while (name < stream.cells.size() && stream.cells[name].text != "Temp") ++name;
  ASSERT_LT(name + 4, stream.cells.size());
  EXPECT_NE(stream.cells[name].back, ignored);
  EXPECT_EQ(stream.cells[name + 1].text, "-1");
  EXPECT_EQ(stream.cells[name + 1].back, ignored);
  EXPECT_EQ(stream.cells[name + 2].text, "C");
  EXPECT_EQ(stream.cells[name + 2].back, plain);
  EXPECT_EQ(stream.cells[name + 3].back, ignored);
  // Factor B is not ignored: none of its cells is shaded.
  for (std::size_t i = name + 5; i < name + 10 && i < stream.cells.size(); ++i)
    EXPECT_NE(stream.cells[i].back, ignored);
}

// ---------------------------------------------------------------- export

// The PWB text of four runs with Std, Run and Block hidden: the three lead
// fields still come first; run 2 without a run order leaves its second field empty.
TEST_F(DesignFormsTest, PwbTextWritesTheLeadFieldsWhateverIsShown) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1.5, -1}, {-1, 1}, {1, 1}});
  UseDesign(design, {kColumnComments});
  OoDesignLayout* grid = MakeLayout();
  table->GetDesign().GetRun(1).runOrder = kUnsetRunNumber;
  const std::vector<std::string> lines = TabLines(*grid, kCommandExportPwbDesign);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Std\tRun\tBlock\tA:Temp\tB:Time");
  std::map<std::string, std::string> byStd;
  for (std::size_t i = 1; i < lines.size(); ++i) byStd[lines[i].substr(0, lines[i].find('\t'))] = lines[i];
  EXPECT_EQ(byStd["1"], "1\t1\tBlock 1\t-1\t-1");
  EXPECT_EQ(byStd["2"], "2\t\tBlock 1\t1.5\t-1");
  EXPECT_EQ(byStd["4"], "4\t4\tBlock 1\t1\t1");
}

// Under the German locale the numbers a person reads take a comma; the PWB
// text keeps "1.5".
TEST_F(DesignFormsTest, PwbTextKeepsThePointUnderADecimalComma) {
  std::locale german;
  try {
    german = std::locale("de_DE.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the locale de_DE.UTF-8 is not installed (scripts/setup.sh makes it)";
  }
  OoDesign design;
  MakeDesign(design, {{1.5, -1}});
  UseDesign(design, {kColumnRunOrder});
  OoDesignLayout* grid = MakeLayout();
  OoGlobalLocaleScope scope(german);
  const std::vector<std::string> lines = TabLines(*grid, kCommandExportPwbDesign);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1\t1\tBlock 1\t1.5\t-1");
}

// The design table with its three header lines, then one row per run; a
// comment's line break becomes "/". The export mode is put back.
TEST_F(DesignFormsTest, ExportWritesHeaderRowsAndRuns) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}});
  design.GetRun(0).comment = "a\r\nb";
  UseDesign(design, {kColumnRunOrder, kColumnComments});
  OoDesignLayout* grid = MakeLayout();
  const std::vector<std::string> lines = TabLines(*grid, kCommandExportDesign);
  ASSERT_EQ(lines.size(), 3u + 4u);
  EXPECT_EQ(lines[0], "\t\tFactor 1\tFactor 2\tResponse 1");
  EXPECT_EQ(lines[1], "Run\tComments\tA:Temp\tB:Time\tYield");
  EXPECT_EQ(lines[2], "\t\tC\tmin\t%");
  EXPECT_EQ(lines[3], "1\ta/b\t-1\t-1");
  EXPECT_EQ(lines[6], "4\t\t1\t1");
  EXPECT_FALSE(table->GetExportMode());
}

TEST_F(DesignFormsTest, FileCommandsWithoutAStreamThrow) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}});
  UseDesign(design, {kColumnRunOrder});
  OoDesignLayout* grid = MakeLayout();
  for (const int command : {kCommandExportDesign, kCommandExportPwbDesign, kCommandImportDesign}) {
    try {
      grid->OnCommand(command, static_cast<OoExportStream*>(nullptr));
      ADD_FAILURE() << command;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid file handle.") << command;
    }
    try {
      grid->OnFileCommand(command, nullptr);
      ADD_FAILURE() << command;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Invalid file handle.") << command;
    }
  }
  // Any other command does nothing, stream or not.
  EXPECT_NO_THROW(grid->OnCommand(kEditCopy, static_cast<OoExportStream*>(nullptr)));
}

// ---------------------------------------------------------------- import

// As many rows as runs: no header row is dropped, row 1 lands in run 1. Runs
// + 3 rows: the first three are dropped. The selection stays as it was.
TEST_F(DesignFormsTest, ImportPastesFromTheFirstCell) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}});
  UseDesign(design, {kColumnRunOrder});
  OoDesignLayout* grid = MakeLayout();
  table->SetRange(OoRect{1, 2, 2, 3});
  testsupport::MessageBoxRecorder boxes;
  Import(*grid, "1\t0.5\t-0.5\t10\r\n2\t0.25\t1\t11\r\n3\t-1\t1\t12\r\n4\t1\t1\t13\r\n", OoStream::kSeparatorTab);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(Cell(1, 0), 0.5);
  EXPECT_EQ(Cell(2, 0), -0.5);
  EXPECT_EQ(Cell(3, 0), 10.0);
  EXPECT_EQ(Cell(1, 1), 0.25);
  EXPECT_EQ(Cell(3, 3), 13.0);
  EXPECT_EQ(table->GetRange(), (OoRect{1, 2, 2, 3}));

  Import(*grid,
         "\tFactor 1\tFactor 2\tResponse 1\r\nRun\tA:Temp\tB:Time\tYield\r\n\tC\tmin\t%\r\n"
         "1\t0.75\t-1\t20\r\n2\t1\t-1\t21\r\n3\t-1\t1\t22\r\n4\t1\t1\t23\r\n",
         OoStream::kSeparatorTab);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(Cell(1, 0), 0.75);
  EXPECT_EQ(Cell(3, 0), 20.0);
  EXPECT_EQ(Cell(3, 3), 23.0);
  EXPECT_EQ(table->GetRange(), (OoRect{1, 2, 2, 3}));
}

// A file the sheet wrote with Std and Run shown, read into a sheet showing Std
// and Row Status: the run numbers land in the Row Status column, which
// refuses all four (they name no status); message 83 counts them and the
// statuses stay "Normal".
TEST_F(DesignFormsTest, ImportIntoOtherLeadColumnsCountsTheRefusedValues) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}});
  for (int run = 0; run < 4; ++run) (*design.GetResponse(0))[static_cast<std::size_t>(run)] = 40.0 + run;
  UseDesign(design, {kColumnStdOrder, kColumnRunOrder});
  OoDesignLayout* grid = MakeLayout();
  const fs::path path = m_folder.Path() / "exported.txt";
  {
    OoDiskStream out{OoFileName(path.string())};
    ASSERT_TRUE(out.Open(kStreamWrite));
    out.SetSeparator(OoStream::kSeparatorTab);
    OoDelimitedStream stream(&out);
    grid->OnCommand(kCommandExportDesign, &stream);
    out.Close();
  }
  grid->Destroy();
  table->SetColumnSelection({kColumnStdOrder, kColumnRowStatus}, true);
  OoDesignLayout* other = MakeLayout();
  testsupport::MessageBoxRecorder boxes;
  Import(*other, ReadText(path), OoStream::kSeparatorTab);
  ASSERT_EQ(boxes.Ids(), (std::vector<int>{kMsgPasteValuesRefused}));
  EXPECT_NE(boxes.Texts()[0].find("There were 4 values not pasted."), std::string::npos) << boxes.Texts()[0];
  for (int row = 0; row < 4; ++row) EXPECT_EQ(table->GetRowStatus(row), kRowNormal) << row;
  EXPECT_EQ(Cell(2, 0), -1.0);
  EXPECT_EQ(Cell(2, 1), 1.0);
  EXPECT_EQ(Cell(4, 3), 43.0);
}

// A file wider than the sheet: message 84, nothing pasted.
TEST_F(DesignFormsTest, ImportOfAWiderFileShowsTheSizeAndPastesNothing) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}});
  UseDesign(design, {kColumnRunOrder});
  OoDesignLayout* grid = MakeLayout();
  testsupport::MessageBoxRecorder boxes;
  Import(*grid, "1\t0.5\t0.5\t10\t99\r\n2\t0.5\t0.5\t11\t99\r\n", OoStream::kSeparatorTab);
  EXPECT_EQ(boxes.Ids(), (std::vector<int>{kMsgPasteShapeMismatch}));
  EXPECT_EQ(Cell(1, 0), -1.0);
  EXPECT_EQ(Cell(1, 1), 1.0);
  EXPECT_TRUE(IsMissing(Cell(3, 0)));
}

// Under a decimal comma a "csv" file's list separator is ";", and its
// numbers carry commas.
TEST_F(DesignFormsTest, ImportReadsSemicolonSeparatedValuesUnderADecimalComma) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}});
  UseDesign(design, {kColumnRunOrder});
  OoDesignLayout* grid = MakeLayout();
  OoGlobalLocaleScope comma(std::locale(std::locale::classic(), new vqx::LocalePunctuation(',', '.')));
  testsupport::MessageBoxRecorder boxes;
  Import(*grid, "1;1,5;-0,5;10,25\r\n2;0,5;1;11\r\n", OoStream::kSeparatorList);
  EXPECT_TRUE(boxes.Ids().empty());
  EXPECT_EQ(Cell(1, 0), 1.5);
  EXPECT_EQ(Cell(2, 0), -0.5);
  EXPECT_EQ(Cell(3, 0), 10.25);
  EXPECT_EQ(Cell(1, 1), 0.5);
}

// ---------------------------------------------------------------- column info

class DesignInfoTest : public DesignFormsTest {
 protected:
  // Rows: 0-2 the components, 3 a numeric factor, 4 a categoric factor, 5
  // response R1 with values, 6 response R2 without.
  void SetUp() override {
    DesignFormsTest::SetUp();
    OoDesign design;
    testsupport::DesignBuilder(design)
        .Mixture(3)
        .Numeric(1, 10, 20)
        .Categoric(1, 2)
        .Responses(2)
        .Runs(3)
        .ResponseValues(0, {4.0, 5.0, 6.0})
        .Build();
    document.GetDesign().Assign(design);
    info = std::make_shared<OoDesignInfoTable>(document.GetDesign());
  }
  OoDesignInfoWindow* Make(bool readOnly) {
    auto* window = new OoDesignInfoWindow(m_frame, info, readOnly);
    window->CreateWnd(nullptr);
    window->SetBounds(OoRect{0, 0, 680, 380}, true);
    return window;
  }
  static int EditorAt(OoDesignInfoWindow& window, int column, int row) {
    window.BeginCellEdit(OoGridCell{column, row});
    return window.GetCellCursor().GetMode();
  }
  static wxMenuItem* Item(const OoPopupMenu& menu, int id) { return menu.GetPopup()->FindItem(ToMenuItemId(id)); }

  OoResponse& R(int i) { return *document.GetDesign().GetResponse(i); }

  std::shared_ptr<OoDesignInfoTable> info;
};

TEST_F(DesignInfoTest, WindowIdentity) {
  OoDesignInfoWindow* window = Make(false);
  EXPECT_EQ(window->GetControlId(), 101);
  EXPECT_EQ(window->GetSpec().style & 0x300000u, 0x300000u);
  EXPECT_EQ(window->CanEditCell(OoGridCell{3, 3}), 2);
  EXPECT_EQ(window->CanEditCell(OoGridCell{3, 5}), 0);
  EXPECT_EQ(window->CanEditCell(OoGridCell{4, 3}), 0);
}

// Editors by cell: text, a drop list or read-only.
TEST_F(DesignInfoTest, EditorsByRowAndColumn) {
  OoDesignInfoWindow* window = Make(false);
  struct Case {
    int column;
    int row;
    int mode;
  };
  const Case cases[] = {
      {0, 0, OoCellCursor::kEditText},   {1, 5, OoCellCursor::kEditText},   {2, 3, OoCellCursor::kStaticText},
      {3, 0, OoCellCursor::kStaticText},  // a component's Changes
      {3, 3, OoCellCursor::kDropList},   {3, 5, OoCellCursor::kStaticText}, {4, 3, OoCellCursor::kEditText},
      {4, 4, OoCellCursor::kStaticText},  // a categoric factor's Std. Dev.
      {4, 5, OoCellCursor::kStaticText},  // a response's, not entered
      {5, 0, OoCellCursor::kStaticText}, {6, 3, OoCellCursor::kEditText},   {5, 6, OoCellCursor::kStaticText},
  };
  for (const Case& c : cases) EXPECT_EQ(EditorAt(*window, c.column, c.row), c.mode) << c.column << "," << c.row;
  // A numeric factor's Changes offers exactly "Easy" (0) and "Hard" (1), without "<missing>".
  EditorAt(*window, 3, 3);
  const OoChoiceList& choices = window->GetCellCursor().GetChoices();
  ASSERT_EQ(choices.Count(), 2);
  EXPECT_EQ(choices.LabelForId(0), "Easy");
  EXPECT_EQ(choices.LabelForId(1), "Hard");
}

// "&Enter StdDev" makes the response's Std. Dev. editable (and sets change
// flag 4, which the ANOVA reads); "&ANOVA StdDev" makes it read-only and puts
// the stored standard deviation back into the cell.
TEST_F(DesignInfoTest, StdDevSourceMenuSwitchesTheEditor) {
  OoDesignInfoWindow* window = Make(false);
  R(0).storedStdDev = 2.5;
  R(0).SetStdDev(2.5);
  std::optional<OoPopupMenu> menu = window->BuildDesignInfoMenu(5);
  ASSERT_TRUE(menu.has_value());
  EXPECT_TRUE(Item(*menu, kCommandAnovaStdDev)->IsChecked());
  EXPECT_TRUE(Item(*menu, kCommandAnovaStdDev)->IsEnabled());
  EXPECT_TRUE(Item(*menu, kCommandEnterStdDev)->IsEnabled());

  ASSERT_TRUE(window->RunDesignInfoCommand(5, kCommandEnterStdDev));
  EXPECT_TRUE(R(0).IsStdDevEntered());
  EXPECT_TRUE(R(0).GetChangeFlag(4));
  EXPECT_EQ(EditorAt(*window, 4, 5), OoCellCursor::kEditText);
  ASSERT_TRUE(info->SetCell(4, 5, OoValue(std::string("1.25"))));
  EXPECT_EQ(R(0).stdDev, 1.25);
  menu = window->BuildDesignInfoMenu(5);
  EXPECT_TRUE(Item(*menu, kCommandEnterStdDev)->IsChecked());

  ASSERT_TRUE(window->RunDesignInfoCommand(5, kCommandAnovaStdDev));
  EXPECT_FALSE(R(0).IsStdDevEntered());
  EXPECT_FALSE(R(0).GetChangeFlag(4));
  EXPECT_EQ(EditorAt(*window, 4, 5), OoCellCursor::kStaticText);
  OoValue shown;
  info->GetCell(4, 5, shown);
  EXPECT_EQ(shown.ToDouble(), 2.5);
}

TEST_F(DesignInfoTest, ResponseWithoutValuesShowsTheMenuDisabled) {
  OoDesignInfoWindow* window = Make(false);
  EXPECT_FALSE(window->CanChooseStdDevSource(6));
  std::optional<OoPopupMenu> menu = window->BuildDesignInfoMenu(6);
  ASSERT_TRUE(menu.has_value());
  EXPECT_TRUE(Item(*menu, kCommandAnovaStdDev)->IsChecked());
  EXPECT_FALSE(Item(*menu, kCommandAnovaStdDev)->IsEnabled());
  EXPECT_FALSE(Item(*menu, kCommandEnterStdDev)->IsEnabled());
  // A factor row has no menu.
  EXPECT_FALSE(window->BuildDesignInfoMenu(3).has_value());
  EXPECT_FALSE(window->ShowDesignInfoMenu(3));
  EXPECT_FALSE(window->RunDesignInfoCommand(3, kCommandEnterStdDev));
}

// A popped-out copy: no editor, no menu, only Copy and the Office exports.
TEST_F(DesignInfoTest, ReadOnlyCopyEditsNothing) {
  OoDesignInfoWindow* window = Make(true);
  EXPECT_TRUE(window->IsReadOnly());
  for (int row = 0; row < 7; ++row)
    for (int column = 0; column < 7; ++column)
      EXPECT_EQ(EditorAt(*window, column, row), OoCellCursor::kStaticText) << column << "," << row;
  EXPECT_FALSE(window->ShowDesignInfoMenu(5));
  OoMouseEvent press;
  press.kind = kMouseRightPress;
  EXPECT_TRUE(window->OnOtherMouse(press, OoCellRange{OoCellRange::RangeRowHeader, -1, 5}, 0));
  EXPECT_FALSE(OoPopupMenu::IsTracking());
  for (const int id : {kEditCopy, kCommandTablesToWord, kCommandTablesToPowerPoint})
    EXPECT_TRUE(window->IsEditCommandEnabled(id)) << id;
  for (const int id : {kEditCut, kEditPaste, kEditClear, kEditUndo, kEditRedo, kEditSelectAll})
    EXPECT_FALSE(window->IsEditCommandEnabled(id)) << id;
}

// An entered standard deviation survives a save and a load of the design
// file, with change flag 4 set as the ANOVA report reads it.
TEST_F(DesignInfoTest, EnteredStdDevSurvivesSaveAndLoad) {
  testsupport::TempConfigFolder config("vq10-design-forms");
  OoDesignInfoWindow* window = Make(false);
  ASSERT_TRUE(window->RunDesignInfoCommand(5, kCommandEnterStdDev));
  ASSERT_TRUE(info->SetCell(4, 5, OoValue(std::string("1.75"))));
  const fs::path path = m_folder.Path() / "entered.vqpx";
  ASSERT_TRUE(SaveDocumentFile(document, OoFileName(path.string())));
  OoDocument loaded;
  ASSERT_TRUE(LoadDocumentFile(loaded, OoFileName(path.string()), 0));
  const OoResponse& r = *loaded.GetDesign().GetResponse(0);
  EXPECT_TRUE(r.IsStdDevEntered());
  EXPECT_TRUE(r.GetChangeFlag(4));
  EXPECT_EQ(r.stdDev, 1.75);
  EXPECT_FALSE(loaded.GetDesign().GetResponse(1)->GetChangeFlag(4));
}

// ---------------------------------------------------------------- the status view

TEST_F(DesignFormsTest, StatusViewCopySharesTheReport) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, 1}});
  document.GetDesign().Assign(design);
  ViewPtr view(NewDesignStatusView(document));
  auto* status = dynamic_cast<OoDesignStatusView*>(view.get());
  ASSERT_NE(status, nullptr);
  ViewPtr copy(view->Clone());
  auto* copied = dynamic_cast<OoDesignStatusView*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetReport().get(), status->GetReport().get());
  EXPECT_EQ(status->GetHelpMessage(kCmdPopOutView), "Copies the current view to a separate window");
  EXPECT_EQ(status->GetHelpMessage(kCmdToolbar), "Missing help message");

  status->SetHostPane(m_frame);
  OoPrintableWindow* window = status->CreateWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetControlId(), 101);
  EXPECT_EQ(window->GetHelpId(), 12301);
  auto* grid = dynamic_cast<OoExportableGridView*>(window);
  ASSERT_NE(grid, nullptr);
  auto shown = std::dynamic_pointer_cast<OoReportTable>(grid->GetTable());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->GetReport().get(), status->GetReport().get());
  delete window;
}

TEST_F(DesignFormsTest, StatusViewMenuHasBarItemsOnlyWhenDocked) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}});
  document.GetDesign().Assign(design);
  ViewPtr view(NewDesignStatusView(document));
  OoMenu docked(1000);
  view->AddViewMenuItems(docked);
  ASSERT_EQ(docked.GetItems().size(), 4u);
  EXPECT_EQ(docked.GetItems()[0].commandId, kCmdPopOutView);
  EXPECT_EQ(docked.GetItems()[1].kind, OoMenu::kSeparator);
  EXPECT_EQ(docked.GetItems()[2].commandId, kCmdToolbar);
  EXPECT_EQ(docked.GetItems()[3].commandId, kCmdStatusBar);
  view->SetPopOut(true);
  OoMenu popOut(1000);
  view->AddViewMenuItems(popOut);
  EXPECT_TRUE(popOut.GetItems().empty());
}

TEST(DesignViews, RegistersTheDesignViewUnderKind1AndTheStatusViewUnderKind23) {
  std::vector<int> kinds;
  RegisterDesignViews([&](int kind, OoDesignViewCreator creator) {
    kinds.push_back(kind);
    EXPECT_TRUE(static_cast<bool>(creator));
    return OoDesignViewCreator();
  });
  EXPECT_EQ(kinds, (std::vector<int>{1, 23}));
}

// ---------------------------------------------------------------- pictures

// The Run Sheet (the worksheet in its grid) and the Column Info Sheet of a
// four-run design with an ignored factor.
TEST_F(DesignFormsTest, PicturesOfTheRunSheetAndTheColumnInfoSheet) {
  OoDesign design;
  MakeDesign(design, {{-1, -1}, {1, -1}, {-1, 1}, {1, 1}});
  design.GetFactor(1)->ignored = true;
  UseDesign(design, {kColumnStdOrder, kColumnRunOrder});
  m_frame->SetClientSize(640, 300);

  auto report = std::make_shared<OoWorksheetReport>(table);
  report->RemeasureExtent();
  auto* sheet =
      new OoExportableGridView(m_frame, 101, std::make_shared<OoReportTable>(report), "Worksheet", GetSheetFont());
  sheet->CreateWnd(nullptr);
  sheet->SetBounds(OoRect{0, 0, 640, 300}, true);
  ASSERT_TRUE(PumpUntil([&] { return m_frame->IsShownOnScreen(); }));
  PumpUntil([] { return false; }, 100);
  const std::string runSheet = (m_folder.Path() / "run-sheet-worksheet.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, runSheet));
  KeepPicture(runSheet);
  // Factor B's value cell of run 1 lies on the ignored colour, its name cell does not.
  const OoColor ignored = GetColorPrefs().GetColor(OoColorPrefs::kIgnoredCell);
  const OoRect value = sheet->layout->GetCellRect(1, 3);
  const OoRect name = sheet->layout->GetCellRect(0, 3);
  EXPECT_EQ(PngPixel(runSheet, value.left + 2, value.top + 2), ignored);
  EXPECT_NE(PngPixel(runSheet, name.left + 2, name.top + 2), ignored);
  sheet->Destroy();

  auto infoTable = std::make_shared<OoDesignInfoTable>(document.GetDesign());
  auto* window = new OoDesignInfoWindow(m_frame, infoTable, false);
  window->CreateWnd(nullptr);
  window->SetBounds(OoRect{0, 0, 640, 300}, true);
  PumpUntil([] { return false; }, 100);
  const std::string columnInfo = (m_folder.Path() / "column-info-sheet.png").string();
  ASSERT_TRUE(SaveWindowPng(*m_frame, columnInfo));
  KeepPicture(columnInfo);
  EXPECT_TRUE(fs::file_size(columnInfo) > 0);
}

}  // namespace
